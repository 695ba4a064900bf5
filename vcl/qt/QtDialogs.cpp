// The find dialog: a small modeless window of the shape of the platform's
// own (the text, match case, up or down, find next and cancel), owned by
// the form it searches.
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QtControls.h"
#include "QtWidgetSet.h"
#include "vcl/Dialogs.h"

namespace Vcl::QtWS {
namespace {

class QtFindDialog final : public TWSFindDialog {
public:
    explicit QtFindDialog(TFindDialog *dialog) : dialog_(dialog) {}
    ~QtFindDialog() override
    {
        if (window_) {
            QObject::disconnect(window_, nullptr, nullptr, nullptr);
            delete window_.data();
        }
    }

    void Show(TWSForm *owner, const String &text, TFindOptions options, const String &title) override
    {
        if (!window_)
            Build(owner ? WidgetsOf(owner)->Widget() : nullptr);
        if (!window_->isVisible()) {
            text_->setText(ToQ(text));
            matchCase_->setChecked(options & frMatchCase);
            matchCase_->setVisible(!(options & frHideMatchCase));
            matchCase_->setEnabled(!(options & frDisableMatchCase));
            direction_->setVisible(!(options & frHideUpDown));
            direction_->setEnabled(!(options & frDisableUpDown));
            (options & frDown ? down_ : up_)->setChecked(true);
            SetTitle(title);
            text_->selectAll();
        }
        window_->show();
        window_->raise();
        window_->activateWindow();
        text_->setFocus(Qt::ActiveWindowFocusReason);
    }
    void SetTitle(const String &title) override
    {
        if (window_)
            window_->setWindowTitle(title.empty() ? QStringLiteral("查找") : ToQ(title));
    }
    void Close() override
    {
        if (window_ && window_->isVisible())
            window_->reject();
    }
    bool Showing() const override { return window_ && window_->isVisible(); }

private:
    void Build(QWidget *owner)
    {
        // A tool window of the form: it stays over it and goes with it.
        window_ =
            new QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        window_->setObjectName(QStringLiteral("findDialog"));
        window_->setProperty("vclOwnedDialog", true);
        window_->setModal(false);
        window_->setSizeGripEnabled(false);

        auto *label = new QLabel(QStringLiteral("查找内容(&N):"));
        text_ = new QLineEdit;
        label->setBuddy(text_);
        matchCase_ = new QCheckBox(QStringLiteral("区分大小写(&C)"));
        direction_ = new QGroupBox(QStringLiteral("方向"));
        up_ = new QRadioButton(QStringLiteral("向上(&U)"));
        down_ = new QRadioButton(QStringLiteral("向下(&D)"));
        auto *dirs = new QHBoxLayout(direction_);
        dirs->addWidget(up_);
        dirs->addWidget(down_);
        findNext_ = new QPushButton(QStringLiteral("查找下一个(&F)"));
        findNext_->setDefault(true);
        findNext_->setEnabled(false);
        auto *cancel = new QPushButton(QStringLiteral("取消"));

        auto *grid = new QGridLayout(window_);
        grid->addWidget(label, 0, 0);
        grid->addWidget(text_, 0, 1, 1, 2);
        grid->addWidget(findNext_, 0, 3);
        grid->addWidget(matchCase_, 1, 0, 1, 2, Qt::AlignBottom);
        grid->addWidget(direction_, 1, 2);
        grid->addWidget(cancel, 1, 3, Qt::AlignTop);
        grid->setSizeConstraint(QLayout::SetFixedSize);

        // Under a style sheet no font reaches a child by itself.
        if (owner) {
            window_->setFont(owner->font());
            for (QWidget *w : window_->findChildren<QWidget *>())
                w->setFont(owner->font());
        }

        // As on the platform, "find next" waits for something to find.
        QObject::connect(text_, &QLineEdit::textChanged, window_,
                         [this](const QString &t) { findNext_->setEnabled(!t.isEmpty()); });
        QObject::connect(findNext_, &QPushButton::clicked, window_, [this] {
            TFindOptions o = frHideWholeWord;
            if (down_->isChecked())
                o |= frDown;
            if (matchCase_->isChecked())
                o |= frMatchCase;
            dialog_->WSFind(FromQ(text_->text()), o);
        });
        QObject::connect(cancel, &QPushButton::clicked, window_, &QDialog::reject);
        QObject::connect(window_, &QDialog::finished, window_, [this] { dialog_->WSClosed(); });
    }

    TFindDialog *dialog_;
    QPointer<QDialog> window_;
    QLineEdit *text_ = nullptr;
    QCheckBox *matchCase_ = nullptr;
    QGroupBox *direction_ = nullptr;
    QRadioButton *up_ = nullptr;
    QRadioButton *down_ = nullptr;
    QPushButton *findNext_ = nullptr;
};

}  // namespace

std::unique_ptr<TWSFindDialog> TQtWidgetSet::CreateFindDialog(TFindDialog *dialog)
{
    return std::make_unique<QtFindDialog>(dialog);
}

}  // namespace Vcl::QtWS
