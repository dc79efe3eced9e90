#pragma once
// The keyboard as the window system and the input method see it.
class QGuiApplication;
class QWidget;

namespace vorn {

// Whether the window system gives the keyboard to one of the program's
// windows now. Qt hears that a window lost it a little later (a tenth of a
// second under X), and an input method may act on the loss before it does.
bool KeyboardIsInTheProgram();

// Where the program asks that question: the window system, or what a test
// puts in place; returns the one replaced.
using KeyboardOwnerQuery = bool (*)();
KeyboardOwnerQuery SetKeyboardOwnerQuery(KeyboardOwnerQuery query);

// Gives `widget` the keyboard within the window that has it, leaving the
// input method's composition alone: at any other move of the focus Qt asks
// the input method to commit, and ibus then resets it, cutting short a
// composition of keys typed ahead. For a view and its own cell editor, which
// are one place to type into.
void HandKeyboardTo(QWidget& widget);

// Keeps the input method on the object that has the keyboard. A window that
// goes once another has the keyboard (a dialog deleted after it closed) can
// tell Qt that its own focus object is none; Qt passes that on to the input
// method, which then takes no key there until the focus moves again.
void KeepInputMethodOnTheFocus(QGuiApplication& application);

}  // namespace vorn
