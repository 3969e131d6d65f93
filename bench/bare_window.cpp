// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor for the start-up benchmark: a plain Qt window of the
// quiz's size and font with one line of Cyrillic text, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setFixedSize(578, 367);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    window.setFont(font);
    QLabel label(QStringLiteral("ИТ - хардуер, периферни устройства"), &window);
    label.setGeometry(64, 0, 465, 25);
    window.show();
    return app.exec();
}
