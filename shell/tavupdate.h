#pragma once

// What tells the user about new versions: the addresses of the maker's
// e-mail alert and online update check, the information texts with their
// placeholders, and the one-time notice's setting.

#include <QString>

struct TTavUpdate {
    QString Website;  // empty or blank: the product web site
    int ProdID = 0;
    QString ProdIDStr;
    bool Enabled = true;
    int ModuleID = 0;
    QString ModuleName;
    QString Versie;
    QString ProductNaam;

    QString GeefWebsite() const;
    // The version sent: digits and dots as three numbers.
    QString GetVersie() const;
    QString EmailAlertAdres() const;
    QString UpdateCheckAdres() const;
};

// The product web site (a setting with this default).
QString StandaardWebsite();

// Replaces each "~" code of the text once: "~01" by the product name,
// "~02" by "2022", any other three characters by nothing. Inserted text is
// not scanned again.
QString VulInfoTekst(const QString& tekst, const QString& productNaam);

// The one-time notice "Update informatie": wanted unless "UpdateMelding" of
// the section is 0.
bool UpdateMeldingGewenst(int waarde);
