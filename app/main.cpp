// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_form.h"
#include "toolkit_translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installToolkitTranslation(app);
    QApplication::setApplicationName(QStringLiteral("hardware-quiz"));
    QApplication::setDesktopFileName(QStringLiteral(QUIZ_APP_ID));
    // Texts the toolkit lays out on its own (a text box's first empty
    // document) then use the window's face too, and no second font is loaded.
    QApplication::setFont(MainForm::designFont());

    MainForm form;
    form.show();
    return app.exec();
}
