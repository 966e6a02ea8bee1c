#pragma once

// The typed columns of the column grid without their window: a column's
// kind, lengths and bounds, the edit form of a cell, the check of a cell
// that is left with its Dutch message, the item numbers of the cells and
// which value kinds a column takes.

#include "foundation/waardetypen.h"

#include <QString>

#include <cstdint>

enum class TNummerStyle { nsHorz, nsVert };

class TColObject {
public:
    TvalType Validatie() const { return validatie_; }
    void SetValidatie(TvalType soort);
    int Decs() const { return decs_; }
    void SetDecs(int d);
    QString KopRegel;
    int MaxKars() const { return maxKars_; }
    void SetMaxKars(int n);
    int MaxIntikLengte() const { return maxIntik_; }
    void SetMaxIntikLengte(int n);
    QString SpecStr() const { return specStr_; }
    void SetSpecStr(const QString& s);
    QString MinValueStr() const { return minStr_; }
    QString MaxValueStr() const { return maxStr_; }
    // Bound texts with a decimal comma; an empty text sets the kind's default.
    void SetMinValueStr(const QString& s);
    void SetMaxValueStr(const QString& s);
    bool Readonly = false;
    bool DisplayNul = false;
    TValutaDisp ValutaDisp = vdGeen;
    QString ValutaStr() const { return valutaStr_; }
    void SetValutaStr(const QString& s) { valutaStr_ = s.trimmed().left(3); }
    int StartNummer = 0;
    long double MinWaarde = -2147483647.0L;
    long double MaxWaarde = 2147483647.0L;

    int KolomLengte() const;
    int InvoerLengte() const;
    int TekenKars() const;
    int OpmaakLengte() const;
    // The currency text shown before amounts (the screen's sign for vdNormaal).
    QString GetValutaStr() const;
    // The heading as written into the first fixed row: numbers right-aligned.
    QString KopTekst() const;
    // The allowed characters (SpecStr, or the kind's default set).
    TTekenSet Toegestaan() const;
    bool IsRekenKolom() const;

private:
    void ZetGrens(bool boven, const QString& s);
    TvalType validatie_ = valInt;
    int decs_ = 0, maxKars_ = 0, maxIntik_ = 0;
    QString specStr_, minStr_, maxStr_, valutaStr_;
};

// The currency sign of the screens (set by the main window).
QString& SchermValutaTeken();

// Check messages by code 0 to 10.
QString CelMelding(int code);

// Plain number text: leading currency dropped, separators removed, decimals
// rounded to `decimalen` (so the edit form and the stored value agree).
QString SchoonGetal(const QString& tekst, int decimalen);
// The edit form of a cell text.
QString StripString(const QString& tekst, const TColObject& kolom);
// The check of an edit form: the code and, for a refusal, the full message
// in `foutTekst`.
int ControleerTekst(const QString& tekst, const TColObject& kolom, QString& foutTekst);
// The display form of an edit form.
QString CelWeergave(const QString& editVorm, const TColObject& kolom);
// A text typed into a field outside a grid, read as a cell of the column
// is read when it is left: the edit form, the check with its message and
// the stored value in `waarde`. A text no cell could hold (a line break or
// a tab: more than one value) and a number that keeps no digit once its
// currency sign is dropped ("abc", "nan") are refused too. 0 when accepted,
// otherwise the check's code with the full message in `foutTekst`.
int LeesAlsCel(const QString& tekst, const TColObject& kolom, TWaardeRecord& waarde, QString& foutTekst);
// A date typed into a field outside a grid (a masked "__-__-____" field
// too), read as a date column's cell is read: "1-7-2021", "01-07-2021" and
// "01072021" give "01072021" in `datum`; a text without a digit (empty, or
// a mask's dashes alone) gives an empty date. False, with the grid's
// message in `foutTekst`, for a text that is no date.
bool LeesGetypteDatum(const QString& tekst, QString& datum, QString& foutTekst);
// The pasted text as the grid takes it: Tab, line feed, carriage return and
// every printable character (accented letters and the euro sign included;
// the column's own check decides what it keeps).
QString PlakbareTekst(const QString& tekst);
// Does a column of this kind take a value of that kind?
bool KolomNeemtWaarde(TvalType kolomSoort, TvalType waardeSoort);

int GeefItemNummer(TNummerStyle stijl, int kolom, int datarij, int kolomCount, int itemOffset, int startNummer);
