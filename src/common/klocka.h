#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace common
{

// The program's one clock. Everything that asks for the date or the time asks here, so a test can
// freeze the clock or move it forward (reminders, due dates, invoice dates).
QDateTime nu();
QDate idag();
QTime tid_nu();

// Frozen at the given local time until moved or reset.
void stall_klocka(const QDateTime& tid);

// Moves the clock by the given seconds: a frozen clock stays frozen at the new time; the system
// clock runs on with the offset.
void flytta_klockan(qint64 sekunder);

// Back to the system clock, without offset.
void aterstall_klocka();

} // namespace common
