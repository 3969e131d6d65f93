// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own texts (the output box's context menu and the like) in Bulgarian,
// whatever the desktop's language: the translation is built into the program,
// which reads no file of its own.
void installToolkitTranslation(QCoreApplication &application);
