#pragma once

// The notes of the return (print part 2, "Notities"): every page of the
// return screens that carries notes of the adviser prints them under the
// page's title, in the order of the main window's pages. The notes belong to
// the main window, which gives them through a source registered at start-up.

#include <QString>
#include <QStringList>

#include <functional>

// Called once per page with notes: the page title and its note lines.
using TNotitieRoutine = std::function<void(const QString& titel, const QStringList& regels)>;
// Calls the routine for every page with notes, in page order.
using TNotitieBron = std::function<void(const TNotitieRoutine& routine)>;
void RegistreerNotitieBron(TNotitieBron bron);

// The content routine of part 2: the notes of all pages.
void SchrijfNotities();
// One page: a heading with the title, then the lines wrapped at the line
// width and flushed as one block.
void SchrijfNotitie(const QString& titel, const QStringList& regels);
