#pragma once

// A page warning as the return stream stores it: an item of type 112 of
// exactly 776 bytes. Three short texts of 255 characters (the screen's
// display name, the page name and the text; a longer text is cut), then the
// kind and the person as signed 32-bit little-endian integers.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace paginawaarschuwing {
constexpr int32_t ItemType = 112;
constexpr int Grootte = 776;
// The kinds a user gives a page.
constexpr int NietGereed = 6;
constexpr int Opmerking = 7;
constexpr int Waarschuwing = 8;
// The level of a record whose page is not valid in the screen on view.
constexpr int OngeldigePagina = 10;
}  // namespace paginawaarschuwing

struct TPaginaWaarschuwingRec {
    QString SubForm;
    QString Pagina;
    QString Tekst;
    int32_t Soort = 0;
    int32_t Persoon = 0;

    QByteArray NaarBytes() const;
    // False when the bytes are not one stored record.
    static bool VanBytes(const QByteArray& bytes, TPaginaWaarschuwingRec& rec);
};

// The prefix of a page's note title after the kind of its first warning:
// "Niet gereed - ", "Opmerking - ", "Waarschuwing - "; empty for another kind.
QString WaarschuwingVoorvoegsel(int soort);
