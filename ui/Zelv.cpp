// The program entry.
#include "FirstPaint.h"
#include "Unit1.h"
#include "vcl/Themes.h"

using namespace Vcl;

int main(int argc, char *argv[])
{
    InitProcess(argc, argv);
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    TStyleManager::TrySetStyle(u"Metropolis UI Green", true);
    Application->CreateForm(Form1);
    Probe::ReportFirstPaint(*Form1);
    Application->Run();
    return 0;
}
