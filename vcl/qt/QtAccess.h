#pragma once
// The Qt widgets behind the layer's controls, for tests and benchmarks that
// drive or inspect them in Qt's own terms. Program code never needs these.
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

namespace VclQt {

QWidget *WidgetOf(const Vcl::TControl *control);
QPlainTextEdit *EditorOf(const Vcl::TMemo *memo);
QListWidget *ListOf(const Vcl::TListBox *list);
QTabBar *TabBarOf(const Vcl::TPageControl *pages);

// A memo's positions: the platform's offsets (CR LF counted as two) and the
// text document's (one separator per line break), both ways.
int ToOffset(const Vcl::TMemo *memo, int qtPosition);
int ToQtPosition(const Vcl::TMemo *memo, int offset);

QImage ToQImage(const Vcl::PngImage::Image &picture);
QFont ToQFont(const Vcl::TFont &font);

}  // namespace VclQt
