#pragma once

// Small pure text functions used all over the program: padding and fixed-width
// fields, case, trimming, character filtering, searching, accent removal and
// normalised comparison, yes/no words, escaping, file-name parts and version
// texts.
//
// The texts are the program's Windows-1252 texts held as QString; character
// positions are 1-based. Case rules are ASCII only: a-z and A-Z, accented
// letters are never changed. Two kinds of trimming exist: the space-trim
// (TrimRechts, TrimLinks, TrimSpaties) removes blanks only, the full trim
// (TrimVolledig) every character with a code up to 32.

#include <QChar>
#include <QString>
#include <QStringList>

#include <bitset>
#include <initializer_list>
#include <utility>

// A set of Windows-1252 character codes (0..255).
class TTekenSet {
public:
    TTekenSet() = default;
    // Single characters.
    TTekenSet(std::initializer_list<char> tekens);
    static TTekenSet Bereik(int van, int tot);

    TTekenSet& Voeg(int code);
    TTekenSet& VoegBereik(int van, int tot);
    TTekenSet& Voeg(const TTekenSet& ander);

    bool Bevat(int code) const { return code >= 0 && code < 256 && m_codes.test(code); }
    bool Bevat(QChar c) const;

private:
    std::bitset<256> m_codes;
};

// The Windows-1252 code of a character; -1 when that code page cannot hold it.
int TekenCode(QChar c);

// Accent map: a-z/A-Z without accent for the accented letters, "?" for every
// other code of 128 and above; codes below 128 unchanged.
QChar TekenZonderAccent(QChar c);
// Every accented letter replaced by its plain letter, one character for one;
// every other character stays as it is.
QString VerwijderAccenten(const QString& tekst);

// Padding and fixed-width fields
QString VulRechts(const QString& tekst, QChar teken, int n);
QString VulLinks(const QString& tekst, QChar teken, int n);
QString VulLinksNullen(const QString& tekst, int n);
QString IntNaarTekstNullen(int i, int n);  // -5 in width 3 gives "0-5"
QString VulLinksSpaties(const QString& tekst, int n);
QString VulRechtsSpaties(const QString& tekst, int n);
QString VulAanMetSpaties(const QString& tekst, int n);
QString MaakVasteLengte(const QString& tekst, int n);
QString TrimEnKort(const QString& tekst, int n);
QString VeldTekst(const QString& tekst, int n);
QString HerhaalTeken(QChar teken, int n);
QString Spaties(int n);
QString InvulStreep(int n);
QString MetSpatie(const QString& tekst);

// Case (ASCII only)
QString Hoofdletters(const QString& tekst);
QString KleineLetters(const QString& tekst);
QChar KleineLetter(QChar c);
QChar Hoofdletter(QChar c);
QString EersteHoofdletter(const QString& tekst);

// Trimming and removal
QString TrimRechts(const QString& tekst);
QString TrimLinks(const QString& tekst);
QString TrimSpaties(const QString& tekst);
QString TrimVolledig(const QString& tekst);
QString VerwijderNullenRechts(const QString& tekst);
QString VerwijderPunten(const QString& tekst);
QString VerwijderTeken(const QString& tekst, QChar teken);
QString VerwijderUnderscores(const QString& tekst);
QString UnderscoreNaarSpatie(const QString& tekst);
QString SpatieNaarUnderscore(const QString& tekst);
QString VerwijderAccolades(const QString& tekst);
QString VerwijderDeeltekst(const QString& deel, const QString& tekst);

// Character sets
QString HoudTekens(const QString& tekst, const TTekenSet& set);
bool AlleTekensIn(const QString& tekst, const TTekenSet& set);
QString AlleenCijfers(const QString& tekst);
QString CodeerTekens(const QString& tekst, const TTekenSet& set);

// Searching
int PositieVan(const QString& deel, const QString& tekst);      // -1 when absent
int LaatstePositie(const QString& deel, const QString& tekst);  // 0 when absent
bool KomtVoorIn(const QString& naald, const QString& hooiberg);
bool EindigtOp(const QString& tekst, const QString& staart);
QString GeefWoord(int n, const QString& tekst, const TTekenSet& scheiding);

// Normalised comparison
QString NormaliseerTekst(const QString& tekst);
bool ZelfdeGenormaliseerd(const QString& a, const QString& b);
bool KomtVoorInGenormaliseerd(const QString& naald, const QString& hooiberg);
int TekstAfstand(const QString& a, const QString& b);  // INT32_MAX: too different

// Yes/no and flags
bool NaarBoolean(int i);
bool Niet(bool vlag);
bool IsJa(const QString& tekst);
QString JaOfNee(const QString& tekst);
QString JaNeeOfLeeg(const QString& tekst);
bool IsGevuld(const QString& tekst);
int AantalWaar(bool f1, bool f2, bool f3, bool f4, bool f5);
int AantalNietNul(std::initializer_list<int> waarden);

// Escaping
QString UrlCodeer(const QString& tekst);
QString UrlCodeerTeken(QChar c);
QString ProcentCodeer(const QString& tekst);
QString XMLCodeer(const QString& tekst);

// File names and paths. The separators are "\" and ":" of stored paths and,
// on this platform, also "/".
QString GeefExtensie(const QString& naam);
QString VerwijderExtensie(const QString& naam);
QString VoegExtensieToe(const QString& naam, const QString& extensie);
QString VerwijderExtensieAls(const QString& naam, const QString& extensie);
QString GeefPad(const QString& naam);
QString GeefBestandsnaam(const QString& naam);
QString MetBackslash(const QString& pad);
QString StationMetBackslash(const QString& pad);
QString ZonderBackslash(const QString& pad);
bool IsGeldigPad(const QString& pad);
QString DubbelpuntAlsGevuld(const QString& tekst);

// Version texts
QString NormaliseerVersie(const QString& tekst);
long double VersieNaarGetal(const QString& tekst);
struct TVersie {
    int deel[4] = {0, 0, 0, 0};
};
TVersie SplitsVersie(const QString& tekst);
int VergelijkVersies(const QString& a, const QString& b);
QString VersieGetalTekst(long double x);
