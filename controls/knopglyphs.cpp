/*
 * Decides which picture a bitmap button shows and computes the colours of a gradient. A button's
 * role or its reduced caption gives a glyph kind, GlyphIndex turns the kind into a place in the
 * image list, and KnopAfbeelding fetches that image from the function registered with
 * RegistreerKnopAfbeeldingen. Before that registration it returns null icons.
 */
#include "controls/knopglyphs.h"

#include <cmath>

#include <utility>

// Drops accelerator marks, spaces, dots and accented letters, so that "&Afdrukken..." becomes
// "afdrukken" and compares equal however the caption is written.
QString GereduceerdeCaption(const QString& caption)
{
    QString uit;
    for (QChar c : caption.toLower())
        if (c >= u'a' && c <= u'z') uit += c;
    return uit;
}

// Compares the reduced caption, so "&Cancel" is translated too; any other caption comes back
// exactly as it was, marks included.
QString BitBtnCaption(const QString& caption)
{
    const QString r = GereduceerdeCaption(caption);
    if (r == QStringLiteral("cancel")) return QStringLiteral("Annuleren");
    if (r == QStringLiteral("terug")) return QStringLiteral("Sluiten");
    return caption;
}

TTavGlyphSoort GlyphVoorKnopSoort(TKnopSoort soort)
{
    switch (soort) {
        case TKnopSoort::OK: return gsOK;
        case TKnopSoort::Cancel: return gsCancel;
        case TKnopSoort::Help: return gsHelp;
        case TKnopSoort::Yes: return gsYes;
        case TKnopSoort::No: return gsNo;
        case TKnopSoort::Close: return gsClose;
        case TKnopSoort::Abort: return gsAbort;
        case TKnopSoort::Retry: return gsRetry;
        case TKnopSoort::Ignore: return gsIgnore;
        case TKnopSoort::All: return gsAll;
        case TKnopSoort::Custom: return gsNotSet;
    }
    // Reached only by a value outside the enumeration.
    return gsAnders;
}

TTavGlyphSoort GlyphVoorCaption(const QString& caption)
{
    const QString r = GereduceerdeCaption(caption);
    // Short words have to match the whole caption: searched for inside it, "ja" would also hit
    // "Jaaropgave".
    static const std::pair<const char*, TTavGlyphSoort> gelijk[] = {
        {"ok", gsOK}, {"ja", gsYes}, {"nee", gsNo}, {"help", gsHelp}, {"openen", gsOpenen}};
    for (const auto& [tekst, soort] : gelijk)
        if (r == QLatin1String(tekst)) return soort;
    // Searched in order and the first hit wins. "ontkoppel" has to stay above "koppel", which it
    // contains.
    static const std::pair<const char*, TTavGlyphSoort> bevat[] = {
        {"annul", gsCancel},       {"sluiten", gsClose},     {"opnieuw", gsRetry},
        {"afbreken", gsAbort},     {"negeren", gsIgnore},    {"allemaal", gsAll},
        {"afdruk", gsAfdrukken},   {"wijzig", gsWijzigen},   {"filter", gsFilteren},
        {"instel", gsInstellingen}, {"verwijder", gsVerwijderen}, {"conver", gsConverteren},
        {"stop", gsStoppen},       {"vergrend", gsVergrendelen}, {"ontgrend", gsOntGrendelen},
        {"bereken", gsBerekenen},  {"bestandsbeh", gsBestandsbeheer}, {"ontkoppel", gsOntkoppelen},
        {"koppel", gsKoppelen},    {"nieuw", gsNieuw}};
    for (const auto& [tekst, soort] : bevat)
        if (r.contains(QLatin1String(tekst))) return soort;
    return gsNotSet;
}

// Kinds may share a picture: OK, Yes and All give 34. Kinds without a case of their own give -1,
// which KnopAfbeelding turns into a null icon.
int GlyphIndex(TTavGlyphSoort soort)
{
    switch (soort) {
        case gsCancel: case gsAbort: return 7;
        case gsNo: return 29;
        case gsHelp: return 19;
        case gsClose: return 45;
        case gsRetry: case gsBerekenen: return 10;
        case gsIgnore: return 0;
        case gsAfdrukken: return 4;
        case gsWijzigen: return 63;
        case gsNieuw: return 31;
        case gsFilteren: return 14;
        case gsFilteren_uit: return 15;
        case gsInstellingen: return 22;
        case gsVerwijderen: return 54;
        case gsConverteren: return 12;
        case gsStoppen: return 16;
        case gsVergrendelen: return 53;
        case gsOntGrendelen: return 36;
        case gsBestandsbeheer: return 11;
        case gsKoppelen: return 27;
        case gsOntkoppelen: return 37;
        case gsOpenen: return 38;
        case gsUitnemen: return 51;
        case gsVolgendePag: return 58;
        case gsVorigePag: return 61;
        case gsOK: case gsYes: case gsAll: return 34;
        default: return -1;
    }
}

namespace {

TKnopAfbeeldingen& Afbeeldingen()
{
    static TKnopAfbeeldingen lijst;
    return lijst;
}

}  // namespace

void RegistreerKnopAfbeeldingen(TKnopAfbeeldingen lijst) { Afbeeldingen() = std::move(lijst); }

QIcon KnopAfbeelding(TTavGlyphSoort soort)
{
    const int index = GlyphIndex(soort);
    // An empty std::function throws when called, so the registration is tested first.
    if (index < 0 || !Afbeeldingen()) return QIcon();
    return Afbeeldingen()(index);
}

TKleur VerloopKleur(TKleur boven, TKleur onder, int n, int h)
{
    // (b - o) * n / h rounded half away from zero.
    auto deel = [&](int b, int o) {
        return b - static_cast<int>(std::lround(static_cast<double>(b - o) * n / h));
    };
    return MaakKleur(deel(Rood(boven), Rood(onder)), deel(Groen(boven), Groen(onder)), deel(Blauw(boven), Blauw(onder)));
}
