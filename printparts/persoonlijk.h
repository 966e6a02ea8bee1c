#pragma once

// Print part 0 ("Persoonlijk"): the client's and the partner's data as
// entered on the person screens, with the texts the user attached to the
// pages of the person screen.

#include <QString>
#include <QStringList>

#include <functional>

// The content routine of part 0.
void SchrijfPersoonlijk();
// Prints part 0 for the declarant in one job on the current output kind.
void DrukPersoonlijk();

void DrukPersoonGegevens(int persoon);
void DrukOndertekenaar();
void DrukJongsteKind(int persoon);
// An empty line and the text list attached to that page of that section
// screen, when the main window has one; otherwise nothing.
void DrukPaginaTekst(const QString& scherm, const QString& pagina);

// The main window's text list of a page (nullptr when none); registered at start-up.
using TPaginaTekstBron = std::function<const QStringList*(const QString& scherm, const QString& pagina)>;
void RegistreerPaginaTekstBron(TPaginaTekstBron bron);

// Code-to-text helpers of the one-letter answers.
QString TelefoonSoortTekst(const QString& antwoord);
QString AangifteSoortTekst(const QString& antwoord);
QString MigratieSoortTekst(const QString& antwoord);
QString JaNeeOfPuntjes(const QString& antwoord);
QString KindSoortTekst(const QString& antwoord);
QString DatumOfVraagtekens(const QString& datum);
