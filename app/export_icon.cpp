// Build helper: writes the program's icon, drawn once as XPM, in the formats
// the platforms install (PNG for the desktop's icon theme, ICO for Windows).
#include "hardware-quiz.xpm"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_icon OUTPUT.png|OUTPUT.ico\n");
        return 2;
    }
    // Only image plug-ins are needed, so no window system is touched.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage icon(hardware_quiz_xpm);
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "export_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
