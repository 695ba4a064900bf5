#pragma once
// The program's main window for tests of any framework (the layer's doctest
// suite, the Qt Test programs, tst_win32): the window as the program starts
// it, choosing a volume as a user does, and what a user could see change. It
// checks nothing itself; each test says what it expects in its own terms.
#include "UserInput.h"
#include "Unit1.h"

namespace MainWindow {

// The look the program starts with, set as the program sets it (a box would
// tell the user when it is missing). True when it is in place and no box
// came up.
bool SetProgramLook();

// The main window as the program starts it: the look, then the window
// created by the application object and shown. Created when there is none
// (Form1 is null) and kept otherwise, like the program's.
TForm1 *Open();
// Whether the look was in place when Open() created the window.
bool LookInPlace();

// The second page shown, with the content as the program loaded it.
TForm1 *OnTheContentPage();

// The content as the program loaded it, and the zero-based line of a
// volume's heading there: where its title first appears, as the lookup
// finds it.
const Vcl::String &LoadedText();
int HeadingLine(int row);

enum class By { Mouse, DoubleClick, Key };

// Chooses a volume as a user does: a click or a double click on its entry,
// or one arrow key with the list focused, coming from the entry next to it
// (moved there by code, which looks nothing up).
void Choose(TForm1 *f, int row, By by);
// The same, catching the box that may come up.
UserInput::ModalBox ChooseCatching(TForm1 *f, int row, By by);

// The view's first visible line, as the window message reports it.
int TopLine(Vcl::TMemo *m);

// What a user could see change: the caption, the text, the version field,
// the program's identifier, the selection, where the view is scrolled to,
// the chosen volume, the page and whether the list has the focus.
struct Snapshot {
    Vcl::String Caption, Text, Version, Identifier;
    int SelStart, SelLength, TopLine, ItemIndex, Page;
    bool ListFocused;
    bool operator==(const Snapshot &) const = default;
};
Snapshot Take(TForm1 *f);

}  // namespace MainWindow
