#pragma once
// Every test program runs in a sandbox of its own, made before anything else
// runs: a fresh folder that holds its home, its XDG folders and its temporary
// files, removed when the program ends, and the locale C.UTF-8. So no test
// writes the developer's files (Qt's file dialog keeps its history in
// ~/.config/QtProject.conf), and none depends on the caller's locale; a test
// that needs another folder or locale sets it itself.
void EnterTestSandbox();
