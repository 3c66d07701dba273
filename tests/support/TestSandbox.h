#pragma once
// Every test program runs in a sandbox of its own, made before anything else
// runs: a fresh folder that holds its home, its XDG folders and its temporary
// files, removed when the program ends. So no test writes the developer's
// files (Qt's file dialog keeps its history in ~/.config/QtProject.conf); a
// test that needs another folder sets it itself. The locale is CTest's to
// set (KRUGO_TEST_LOCALE), as the language tests set one of their own.
void EnterTestSandbox();
