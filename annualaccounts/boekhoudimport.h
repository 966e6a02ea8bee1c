#pragma once

// Reading the export of a bookkeeping package: a separated text file whose
// first line reads "WA" and the tax year, or an XML file with one element per
// line of the accounts. Every line carries an import code (a statement line
// code such as "3d"), the amount at the end of the year, the previous year's
// amount and a description. The caller registers the codes it knows
// (VoegCodeToe); reading files the lines under their codes and collects the
// errors as text lines. Nothing here knows cards or boxes: the receiver
// walks the codes in their sorted order (Codes).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One imported line.
struct TEntryData {
    QString Omschrijving;
    int64_t Bedrag = 0;    // end of the year
    int64_t BedragVJ = 0;  // previous year
    qint64 Regel = 0;      // the line of a text file, or the element of an XML file, it was read from
    bool UitXml = false;
};

// Where a line was read, for messages: "op regel 4" in a text file, "bij
// element 3" (the third line element) in an XML file.
QString ImportPlaats(const TEntryData& regel);

using TImpRekening = std::vector<TEntryData>;

// One registered import code with the lines read for it.
struct TWinstMap {
    TImpRekening Regels;
    int Index = 0;  // position in the code list as registered
    QString DoosCode;
    QString ImportCode;
    QString Titel;
    bool Gevuld = false;  // a line with an amount was read for it
    int64_t EindTotaal = 0;
    int64_t VorigTotaal = 0;
    int32_t Waarde = 0;  // the caller's value, handed back unchanged
};

class TBoekhoudImport {
public:
    // Asked when line 1 of a text file names another year; true goes on.
    // Without it the reader goes on.
    std::function<bool(const QString& vraag)> bevestigAnderJaar;

    void VoegCodeToe(const QString& doosCode, const QString& importCode, const QString& titel, int32_t waarde);
    // Every code without lines, zero totals, filled mark off; errors and the
    // name proposal cleared.
    void WisCodes();
    int AantalCodes() const { return static_cast<int>(m_codes.size()); }
    // The code of this import code, compared without regard to case; null when unknown.
    TWinstMap* ZoekCode(const QString& importCode);

    // Reads the file as XML when it exists and its extension is ".xml",
    // otherwise as text. False when the file cannot be read as a whole (also
    // one past 16 MB or 100,000 lines, a code's total past the range of its
    // amounts, or a file without a single amount to book): the errors are
    // then in Fouten and no code holds a line. A line with an amount that
    // cannot be read is not booked; Fouten says so.
    // A text file is UTF-8 when it starts with a byte-order mark or reads as
    // UTF-8 throughout, otherwise Windows-1252; its lines end in CR LF, LF or
    // CR alone. XML codes are trimmed as the text form's are, and faults in
    // XML name the line element ("element 3") rather than the file's line.
    bool LeesBestand(const QString& pad);
    bool LeesTekstBestand(const QString& pad);
    bool LeesXmlBestand(const QString& pad);
    // The same for the content of a file (the path names it in messages).
    bool LeesTekst(const QByteArray& inhoud, const QString& pad);
    bool LeesXml(const QByteArray& inhoud);

    // LeesBedrag: whole euros; blanks trimmed, digits with or without
    // thousands separators ("1.250", "1,250"), negative with a leading "-"
    // or between parentheses; empty or a lone "-" is 0; at most twelve
    // digits. Anything else is refused (the value is then 0): decimals would
    // be read a hundred times too large and "1,5E+06" or "12a" guessed.
    static bool LeesBedrag(const QString& veld, int64_t& waarde);

    // The order in which the list shows the codes and Codes hands them
    // out: 0 import code (padded on the left to 10), 1 title, 2 end
    // total, 3 previous total.
    void Sorteer(int modus);
    int SorteerModus() const { return m_modus; }
    // The codes in the last sorted order, optionally only the filled ones.
    std::vector<const TWinstMap*> Codes(bool alleenGevuld = false) const;

    // "Alleen het eindsaldo": every previous-year total becomes 0 (the lines keep theirs).
    void AlleenEindsaldo();

    QStringList Fouten;
    QString Naamvoorstel;

private:
    TWinstMap& Nieuw(const QString& importCode);
    // Books one line; a total that would pass the range of its type refuses
    // the file: false, with the line named in Fouten.
    bool Boek(TWinstMap& code, const TEntryData& regel);
    // True when a line with an amount was booked; otherwise the refusal is
    // added to Fouten and every code emptied.
    bool HeeftBedragen();
    // Every code without lines, zero totals, filled mark off.
    void WisBoekingen();

    std::vector<std::unique_ptr<TWinstMap>> m_codes;
    std::vector<TWinstMap*> m_volgorde;
    int m_modus = 0;
};

// A total as the list shows it: thousands points, padded on the left to 18.
QString ImportBedragTekst(int64_t bedrag);
// The list as text lines "code;description;end;previous" (the print of the list).
QStringList ImportCodeRegels(const std::vector<const TWinstMap*>& codes);
// Writes the lines (Windows-1252, CR LF) to the file, replacing it; false with a reason.
bool SchrijfImportCodes(const QString& pad, const QStringList& regels, QString& fout);
