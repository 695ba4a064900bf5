// The test accessors of QtAccess.h, over what every adapter shares.
#include "QtAccess.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>

#include "QtControls.h"

namespace Vcl::QtWS {

QWidget *WidgetOf(const TControl *control)
{
    return control && control->WS() ? WidgetsOf(control->WS())->Widget() : nullptr;
}

QPlainTextEdit *EditorOf(const TMemo *memo)
{
    return static_cast<QPlainTextEdit *>(WidgetOf(memo));
}

QListWidget *ListOf(const TListBox *list)
{
    return static_cast<QListWidget *>(WidgetOf(list));
}

QTabBar *TabBarOf(const TPageControl *pages)
{
    // The tab row is the part that takes the focus for the page control.
    return pages && pages->WS() ? static_cast<QTabBar *>(WidgetsOf(pages->WS())->FocusWidget()) : nullptr;
}

int ToOffset(const TMemo *memo, int qtPosition)
{
    return ToOffset(EditorOf(memo)->document(), qtPosition);
}

int ToQtPosition(const TMemo *memo, int offset)
{
    return ToQtPosition(EditorOf(memo)->document(), offset);
}

}  // namespace Vcl::QtWS
