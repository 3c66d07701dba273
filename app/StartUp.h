#pragma once
// The program's start-up: its forms, created in this order. The first is
// the main form; the program ends when it closes.
class TApplication;

void CreateForms(TApplication& application);
