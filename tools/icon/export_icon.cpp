// SPDX-License-Identifier: GPL-3.0-or-later
// Build helper: writes the program's icon, drawn once as XPM, in the forms the
// build needs: PNG for the desktop's icon theme, ICO for Windows, and a C++
// header of ready pixels, so that the window shows it without decoding XPM.
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

namespace {

bool writeHeader(const QImage &icon, const char *path)
{
    FILE *out = std::fopen(path, "w");
    if (!out)
        return false;
    const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
    std::fprintf(out,
                 "// Made by export_icon from the program's icon: the window's, as ARGB32 pixels.\n"
                 "#pragma once\n\n#include <cstdint>\n\n"
                 "inline constexpr int kHardwareQuizIconSize = %d;\n"
                 "alignas(4) inline constexpr std::uint32_t kHardwareQuizIconPixels[] = {\n",
                 pixels.width());
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            std::fprintf(out, "%s0x%08x,", x % 8 ? " " : "\n    ", row[x]);
    }
    std::fprintf(out, "\n};\n");
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: export_icon ICON.xpm OUTPUT.png|OUTPUT.ico|OUTPUT.h\n");
        return 2;
    }
    // Images need no window system; the application only finds the image
    // plug-ins (ICO is one).
    QCoreApplication app(argc, argv);
    const QImage icon(QString::fromLocal8Bit(argv[1]), "XPM");
    if (icon.isNull()) {
        std::fprintf(stderr, "export_icon: cannot read %s as XPM\n", argv[1]);
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const bool written
            = path.endsWith(QLatin1String(".h")) ? writeHeader(icon, argv[2]) : icon.save(path);
    if (!written) {
        std::fprintf(stderr, "export_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
