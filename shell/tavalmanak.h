#pragma once

// The almanac link: every installed tax almanac brings a link file (".eal")
// into the program folder that names the almanac and lists its topics, with
// one keyword per program that uses the file. The main frame reads the link
// files once, when it is built, and its almanac action lists the topics of
// the page on screen.
//
// A link file comes from outside the program: every length and count in it
// is checked against what the file holds, and a file that cannot be read is
// logged and kept as an entry without topics. No file can stop the start.

#include "foundation/kleuren.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TTavIniFile;

struct TEalRecord {
    int Volgnummer = 0;
    bool Vlag = false;
    QString Titel;
    QString Subtitel;
    QString OnderwerpId;
    QString Zoekvraag;
    QString DocumentVerwijzing;
    QStringList Trefwoorden;  // one per program key of the file
};

class TEALInfo {
public:
    QString Bestandsnaam;
    TKleur Kleur = 0;
    QString ProductSleutel;
    QString Naam;
    QString Code;
    QString GroepPrefix;
    QStringList ProgrammaSleutels;
    std::vector<TEalRecord> Records;

    // Reads the entry's file; true when it had the signature "EAL2". Raises
    // ETavFout for a file that cannot be opened or read.
    bool LeesBestand();
    // The same on the file's content.
    bool LeesInhoud(const QByteArray& inhoud);
};

class TTavAlmanak {
public:
    bool OfferColor = true;
    bool ShowName = true;
    bool OfferQHT = true;
    bool OfferPelvane = true;
    bool CanShowAll = true;
    quint16 MaxLength = 0;
    QString ServerPath = QStringLiteral("Z:\\Almanak link server");
    QString XMLInhoudName = QStringLiteral("inhoud7.xml");
    // This program's key: the program file's name cut before its first "."
    // and its first digit, lower case.
    QString ProgrammaSleutel;

    // Reads every ".eal" file of the folder, in name order; a file that
    // cannot be read is logged and kept without topics.
    void LeesLinkBestanden(const QString& map);
    // The number of entries, files without the signature included.
    int Aantal() const { return static_cast<int>(m_links.size()); }
    const TEALInfo& Link(int index) const { return m_links.at(static_cast<size_t>(index)); }
    // The entry's key: the lower-cased, trimmed file name without extension.
    QString Sleutel(int index) const;
    // Whether the document reader has the document of some entry's almanac
    // code on disk (the entries asked in order, up to the first yes).
    bool DocumentOpSchijf() const;

    static QString ProgrammaSleutelVan(const QString& programmaBestand);

    // Replaces an entry by a newer copy that an almanac update put in a
    // folder of its own. The folders are the values of section "XupPath" of
    // the user's own settings file, under "NET_" + the almanac code, the code
    // itself, or (for a code with "vqn") "wzr" + the code's first digits;
    // the first key present is used. The copy "<folder>/<code>.eal" is read
    // only when the entry's file (or "<programmaMap>/<code>.eal") is strictly
    // older. A code that is not a plain file name is never looked up.
    void LeesNieuwereLinkBestanden(TTavIniFile& lokaal, const QString& programmaMap);

private:
    std::vector<TEALInfo> m_links;
};

// One row of the topics list: the record of an entry.
struct TDispInfo {
    QString Tekst;  // the display text (the title, cut at MaxLength), trimmed
    int Link = 0;   // index of the entry
    int Rec = 0;    // index of the record in the entry
    QString Regel;  // the row: the full title, and " (" + subtitle + ")" when there is one
};

// The topics of the almanacs for a keyword, sorted on title and subtitle
// (case ignored): the records whose keyword for this program equals the
// keyword (case and surrounding blanks ignored). With "alles", or the
// keyword "*", every record with a keyword for this program. An empty
// keyword without "alles" lists nothing. Records without a title are never
// listed, and of records with the same title and subtitle only the first.
std::vector<TDispInfo> AlmanakOnderwerpen(const TTavAlmanak& almanak, const QString& trefwoord, bool alles);
