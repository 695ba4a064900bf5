// Context menus of the views: the text control's own editing items, in the
// language Qt's translations give them, then the program's items.
#include <QAction>
#include <QMenu>
#include <map>
#include <memory>

#include "QtControls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace Vcl::QtWS {

void ShowViewMenu(QPlainTextEdit *editor, TMemo *memo, const QPoint &at)
{
    std::unique_ptr<QMenu> menu(editor->createStandardContextMenu(at));
    menu->setObjectName(QStringLiteral("viewMenu"));
    std::map<QAction *, TMenuItem *> items;
    if (TPopupMenu *extra = memo->PopupMenu()) {
        extra->WSPopup();
        menu->addSeparator();
        for (TMenuItem *item : extra->Items()) {
            if (item->IsLine()) {
                menu->addSeparator();
                continue;
            }
            // The menu sets the text after a tab in its shortcut column.
            QString text = ToQ(item->Caption);
            if (const String keys = ShortCutToText(item->ShortCut); !keys.empty())
                text += QChar(u'\t') + ToQ(keys);
            QAction *a = menu->addAction(text);
            a->setEnabled(item->Enabled);
            items[a] = item;
        }
    }
    // The view's own face, so Han text keeps its Simplified forms.
    if (const TForm *form = Application->MainForm())
        menu->setFont(ToQFont(form->Font()));
    QAction *chosen = menu->exec(editor->viewport()->mapToGlobal(at));
    menu.reset();
    // The item runs once the menu is gone, as a chosen command does.
    if (const auto it = items.find(chosen); chosen && it != items.end())
        it->second->Click();
}

}  // namespace Vcl::QtWS
