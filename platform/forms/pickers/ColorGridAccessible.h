#pragma once
// What a screen reader is told of the colour grid: a list of its colours,
// each named as a screen reader says a colour, the selected one selected and
// the current one focused while the grid has the keyboard.
class QAccessibleInterface;
class QObject;
class QString;

QAccessibleInterface* ColorGridAccessible(const QString& className, QObject* object);
