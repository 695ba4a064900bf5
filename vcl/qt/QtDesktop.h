#pragma once
// How the program fits the user's desktop on Qt: the toolkit's own command
// line options, its translations, the fonts the texts need and the roles a
// screen reader sees. Internal to the Qt widgetset.
namespace Vcl::QtWS {

// Whether the command line names a platform or a display with the toolkit's
// own options (-platform NAME, -display NAME, also with two dashes), which
// stand in for QT_QPA_PLATFORM and DISPLAY.
bool CommandLineNamesDisplay(int argc, const char *const *argv);

// Loads the toolkit's own texts (box buttons, the text views' context menu)
// for the user's language, when the system has them. Needs the application.
void LoadToolkitTranslations();

// Without any font that has Simplified Chinese glyphs every text shows as
// empty boxes; says once on stderr which package brings one. Needs the
// application.
void WarnWithoutChineseFont(const char *program);

// Lets a screen reader see the form's window as a frame named by its
// caption, and a picture as a graphic named by its accessible name.
void InstallAccessibleRoles();

// While one lives, the program is answering an assistive tool's call, which
// waits for the answer: a message box asked for meanwhile comes up once the
// call has returned, from the event loop.
class AssistiveCall {
public:
    AssistiveCall();
    ~AssistiveCall();
    AssistiveCall(const AssistiveCall &) = delete;
    AssistiveCall &operator=(const AssistiveCall &) = delete;
    static bool Active();
};

// What the toolkit says while it starts is held back until it has started:
// when it cannot reach a display, the user gets one line naming the display
// (or what failed) and the process ends with status 1, instead of the
// toolkit's report and a core dump. Once it has started, what was held goes
// out as the toolkit said it, context and all.
void HoldToolkitMessages(const char *program);
void ReleaseToolkitMessages();

}  // namespace Vcl::QtWS
