#pragma once
// The Qt widgets behind the layer's controls, for tests and benchmarks that
// drive or inspect them in Qt's own terms; defined in QtAccess.cpp. Neither
// the program nor the widgetset itself calls them.
#include "vcl/ComCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/PngImage.h"
#include "vcl/StdCtrls.h"

class QFont;
class QImage;
class QListWidget;
class QPlainTextEdit;
class QTabBar;
class QWidget;

namespace Vcl::QtWS {

QWidget *WidgetOf(const TControl *control);
QPlainTextEdit *EditorOf(const TMemo *memo);
QListWidget *ListOf(const TListBox *list);
QTabBar *TabBarOf(const TPageControl *pages);

// A memo's positions: the platform's offsets (CR LF counted as two) and the
// text document's (one separator per line break), both ways.
int ToOffset(const TMemo *memo, int qtPosition);
int ToQtPosition(const TMemo *memo, int offset);

// Two of the widgetset's own conversions (QtBridge.h), which tests compare
// against.
QImage ToQImage(const PngImage::Image &picture);
QFont ToQFont(const TFont &font);

}  // namespace Vcl::QtWS
