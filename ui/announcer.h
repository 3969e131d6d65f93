// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAccessibleInterface;

// Has screen readers speak a message at once, wherever the keyboard focus is:
// an invisible notification that holds the message and announces it. Where
// Qt has announcements (6.8 on), it sends one; before, the notification
// appears anew with each message, as desktop notifications do, which is what
// screen readers read out when it happens, and on Windows the window hands
// UI Automation a notification with the message.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &message);

private:
    // Hands the message to the system's own accessibility interface too,
    // where Qt does not (announcer_win.cpp); elsewhere it does nothing.
    void announceToSystem(const QString &message) const;
    static QAccessibleInterface *accessibleInterface(const QString &className, QObject *object);
};
