#pragma once

// The maker's news feed ("RSS Belastingadvies", "RSS Productservice"):
// reading the feed text into items, the items' dates in Dutch, and the
// newest program version the feed announces. The text is read with a
// stream reader that expands no DTD or entity of the document.

#include <QList>
#include <QString>

struct TRSSData {
    QString Datum;  // as shown
    QString Titel;
    QString Link;
    bool Tonen = false;  // passes the keyword filter
};

struct TRSSLeesUitkomst {
    QList<TRSSData> Items;
    bool Gelukt = false;  // the text was a feed with a channel
    QString NieuwsteVersie;  // announced by an "update <version> <product>" title; empty: none
};

// Parses the feed. Trefwoorden: ";"-separated filter words, "Alles" or
// empty; productSleutel: the product name in lower case, trimmed. A first
// character before "<" (a stray byte of the reader's output) is skipped.
TRSSLeesUitkomst LeesFeed(const QString& tekst, const QString& trefwoorden, const QString& productSleutel);

// The product name the automatic product-service check looks for in the
// feed's update titles: the program's display name without its leading
// "Tarvonik " or "Vexilor Desktop ".
QString RSSProductNaam(const QString& weergaveNaam);

// A "dd-mm-yyyy" date as "25 dec 2022", an RFC 822 date as "Zo 25 Dec 2022 10:00".
QString FormatRSSDatum(const QString& tekst);

// The newest version the feed announced during this run (digits and dots).
QString& RSSNieuwsteVersie();
// True when no newer version than the given one was announced; versions
// are compared part by part as numbers.
bool IsNieuwsteVersie(const QString& versie);

// The result of a fetch: the display mode (0 nothing to show, 2 shown on
// request, 3 shown after an automatic check) and the title of the newest
// item that passes the filter, which becomes the remembered last title.
struct TRSSModus {
    int Modus = 0;
    QString LaatsteTitel;
};
TRSSModus BepaalRSSModus(const QList<TRSSData>& items, bool automatisch, const QString& laatsteTitel);

// Only web addresses are opened from a feed item; anything else is shown as text.
bool IsWebAdres(const QString& link);

// Set once the news is stopped for the rest of the run (the program works as
// migration slave or upgrades the database schema): nothing more is fetched
// or shown.
bool& RSSGestopt();
