// The program's whole run as its entry point makes it: the runtime's start,
// the application object with a toolkit application of its own, the look, the
// main window, every volume looked up once (so that memcheck watches the
// lookup; where it lands is the layer suite's), and the exit button ending
// the message loop, followed by the shutdown that frees the window and the
// toolkit at exit. tools/test-sanitize.sh also runs it under valgrind's
// memcheck, which must find nothing of ours definitely lost.
#include <QTimer>
#include <QtTest>

#include "Unit1.h"
#include "UserInput.h"
#include "vcl/Themes.h"
#include "vcl/qt/QtAccess.h"

using namespace Vcl::QtWS;

class tst_Lifecycle : public QObject {
    Q_OBJECT

private slots:
    void windowIsUpWithItsLook();
    void everyVolumeIsChosenOnce();
    void exitButtonEndsTheMessageLoop();
};

void tst_Lifecycle::windowIsUpWithItsLook()
{
    QVERIFY(Form1);
    QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(Form1)));
    QCOMPARE(QString::fromStdU16String(Vcl::TStyleManager::ActiveStyleName()), QStringLiteral("Metropolis UI Green"));
    Form1->PageControl1->SetActivePage(Form1->TabSheet2);
}

void tst_Lifecycle::everyVolumeIsChosenOnce()
{
    for (int row = 0; row < 3; ++row) {
        UserInput::ClickItem(Form1->ListBox1, row);
        QCOMPARE(Form1->Memo2->SelText(), Form1->ListBox1->Items()->Get(row));
    }
}

void tst_Lifecycle::exitButtonEndsTheMessageLoop()
{
    UserInput::Click(Form1->Button1);
    QVERIFY(Vcl::Application->Terminated());
    QVERIFY(!Form1->Showing());
}

int main(int argc, char *argv[])
{
    using namespace Vcl;
    InitProcess(argc, argv);
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    TStyleManager::TrySetStyle(u"Metropolis UI Green", true);
    Application->CreateForm(Form1);

    // The checks run inside the program's own message loop, as a user's
    // clicks would; the last one closes the window, which ends the loop. A
    // failure before that ends the loop too.
    int status = 1;
    tst_Lifecycle checks;
    QTimer::singleShot(0, [&] {
        status = QTest::qExec(&checks, argc, argv);
        if (!Application->Terminated())
            Application->Terminate();
    });
    Application->Run();
    return status;
}

#include "tst_lifecycle.moc"
