#pragma once

// Print lines: Windows-1252 byte strings whose bytes below 32 carry the
// layout. A field is an alignment code, kVeldStart, the field text and
// kVeldEinde; it takes as many columns as its text has visible characters
// (code 32 and above). The field builders return pieces of a line; the line
// writers append a whole line to the block buffer (blokbuffer.h), which
// normalises it first.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>

using TAfdrukRegel = QByteArray;

namespace ac {
constexpr char TitelFont = 0x01;
constexpr char Links = 0x02;
constexpr char Midden = 0x03;
constexpr char Rechts = 0x04;
constexpr char Vul = 0x05;
constexpr char Kop2Font = 0x06;
constexpr char PaginaEinde = 0x0C;
constexpr char VeldStart = 0x0E;
constexpr char VeldEinde = 0x0F;
constexpr char ArceerAan = 0x10;
constexpr char ArceerUit = 0x11;
constexpr char CursiefAan = 0x14;
constexpr char CursiefUit = 0x15;
constexpr char OnderstreeptAan = 0x16;
constexpr char OnderstreeptUit = 0x17;
constexpr char VetAan = 0x18;
constexpr char VetUit = 0x19;
constexpr char NormaalFont = 0x1C;
constexpr char Kop1Font = 0x1D;
constexpr char SubKopFont = 0x1E;
constexpr char PaginaKopFont = 0x1F;
}  // namespace ac

inline bool IsZichtbaar(char c) { return static_cast<unsigned char>(c) >= 32; }

// The number of visible characters (code 32 and above).
int ZichtbareLengte(const QByteArray& tekst);
// n blanks; none for n <= 0.
QByteArray AfdrukSpaties(int n);

// Every visible character ends up in a field: the outer text and the gaps
// between fields become left fields, an underscore ends a label field, and
// the switching codes inside a field are repeated around it.
QByteArray NormaliseerOpmaak(const QByteArray& regel);

// A data text of the return (a name, a place, a description) as print text:
// Windows-1252, with the control characters below 32 removed, since those
// bytes carry the layout of a print line.
QByteArray AfdrukDataTekst(const QString& tekst);

// Field builders.
QByteArray MaakLinksVeld(const QByteArray& tekst, int breedte);
QByteArray MaakRechtsVeld(const QByteArray& tekst, int breedte);
QByteArray LinksUitlijnen(const QByteArray& tekst, int breedte);
QByteArray RechtsUitlijnen(const QByteArray& tekst, int breedte);
QByteArray CentreerTekstInBreedte(const QByteArray& tekst, int breedte);
QByteArray CentreerTekst(const QByteArray& tekst);
QByteArray MaakVulVeld(char teken, int breedte);
QByteArray MaakScheidingsLijn();
QByteArray MaakTekenStreepVeld(char teken, int breedte);
QByteArray MaakPlusStreepVeld();
QByteArray MaakTotaalStreepVeld();
QByteArray MaakValutaBedragVeld(int breedte, int64_t bedrag);
QByteArray MaakBedragVeldOpMaat(int breedte, int64_t bedrag);
QByteArray MaakBedragVeld(int64_t bedrag);
QByteArray VoegBedragVeldToe(int64_t bedrag);
QByteArray MaakGetalVeld(int breedte, int decimalen, bool blancoBijNul, long double waarde);
QByteArray MaakLabelWaarde(const QByteArray& label, const QByteArray& waarde, int kolom);
QByteArray MaakGearceerdVeld(const QByteArray& tekst, int breedte);
QByteArray MaakJaNeeVeld(bool vlag);
QByteArray JaNeeTekst(bool vlag);
QByteArray MaakKopRegel(const QByteArray& tekst, int niveau);
QByteArray KolomSpecRechts(int eersteKolom, int breedte);
QByteArray KolomSpecLinks(int eersteKolom, int breedte);
QByteArray MaakGearceerd(const QByteArray& tekst);

// Line writers (each appends one line to the block buffer unless stated).
void VoegRegelToeAls(const QByteArray& tekst, bool vlag);
void SchrijfOpKolom(int kolom, const QByteArray& tekst);
void SchrijfLabelTekst(const QByteArray& label, const QByteArray& tekst, int kolom);
void SchrijfLabelTekstAls(const QByteArray& label, const QByteArray& tekst, int kolom, bool vlag);
void SchrijfDrieVelden(const QByteArray& t1, const QByteArray& t2, const QByteArray& t3, int breedte1, int breedte2);
void SchrijfVijfVelden(const QByteArray& t1, const QByteArray& t2, const QByteArray& t3, const QByteArray& t4,
                       const QByteArray& t5, int breedte1, int breedte2, int breedte3, int breedte4);
// A table row: cells separated by '~', laid out by a column specification
// such as "R43-53R55-65" (L left, M centred, R right, U fill).
void SchrijfKolomRegel(const QByteArray& cellen, const QByteArray& kolomSpec);
void SchrijfLabelWaarde(const QByteArray& label, const QByteArray& waarde, int kolom);
void SchrijfLabel2Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2);
void SchrijfLabel3Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2,
                          const QByteArray& w3);
void SchrijfLabel4Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2,
                          const QByteArray& w3, const QByteArray& w4);
void SchrijfLabel5Waarden(const QByteArray& label, const QByteArray& w1, int kolom, const QByteArray& w2,
                          const QByteArray& w3, const QByteArray& w4, const QByteArray& w5);
void SchrijfBedragOpKolom(int kolom, int64_t bedrag);
void SchrijfLabelBedrag(const QByteArray& label, int kolom, int64_t bedrag);
void SchrijfLabel2Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2);
void SchrijfLabel3Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3);
void SchrijfLabel4Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3, int64_t b4);
void SchrijfLabel5Bedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3, int64_t b4,
                           int64_t b5);
void SchrijfLabelGetal(const QByteArray& label, int decimalen, int kolom, long double waarde);
void SchrijfLabelGetal2(const QByteArray& label, int kolom, long double waarde);
void SchrijfLabelBedragOfNihil(const QByteArray& label, int kolom, int64_t bedrag);
void SchrijfLabel2BedragenOfNihil(const QByteArray& label, int kolom, int64_t b1, int64_t b2);
void SchrijfLabelBedragNietNul(const QByteArray& label, int kolom, int64_t bedrag);
void SchrijfLabel2BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2);
void SchrijfLabel3BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3);
void SchrijfLabel4BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3,
                                  int64_t b4);
void SchrijfLabel5BedragenNietNul(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3,
                                  int64_t b4, int64_t b5);
void SchrijfLabelGetal2NietNul(const QByteArray& label, int kolom, long double waarde);
void SchrijfLabelGearceerdBedrag(const QByteArray& label, int kolom, int64_t bedrag);
void SchrijfLabel2GearceerdeBedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2);
void SchrijfLabel3GearceerdeBedragen(const QByteArray& label, int kolom, int64_t b1, int64_t b2, int64_t b3);
void SchrijfStreepOpKolom(int kolom, char teken);
void SchrijfPlusStreep(int kolom);
void SchrijfMinStreep(int kolom);
// A sign-and-dash rule at every column that is not 0.
void SchrijfStrepen(int k1, int k2, int k3, int k4, char t1, char t2, char t3, char t4);
void SchrijfPlusStrepen2(int k1, int k2);
void SchrijfPlusStrepen3(int k1, int k2, int k3);
void SchrijfPlusStrepen4(int k1, int k2, int k3, int k4);
void SchrijfMinStrepen2(int k1, int k2);
void SchrijfMinStrepen3(int k1, int k2, int k3);
void SchrijfMinStrepen4(int k1, int k2, int k3, int k4);
void SchrijfTekstenOpKolommen(int k1, int k2, int k3, int k4, int k5, int k6, char t1, char t2, char t3, char t4,
                              char t5, char t6);
void SchrijfStreepRij(int kolom, int aantal, char teken);
void SchrijfTotaalStreep(int kolom);
void SchrijfTotaalStrepen2(int k1, int k2);
void SchrijfTotaalStrepen3(int k1, int k2, int k3);
void SchrijfTotaalStrepen4(int k1, int k2, int k3, int k4);

// Headings.
void SchrijfHoofdKop(const QByteArray& tekst);
void SchrijfTussenKop(const QByteArray& tekst);
void SchrijfOnderdeelTitel(const QByteArray& eerste, const QByteArray& tweede);
void SchrijfOnderdeelNaam(const QByteArray& tekst);
void SchrijfSubKop(const QByteArray& tekst);

// Free text: every text wrapped at Regellengte and appended, then the block
// buffer is flushed. Pieces behind carriage returns are inserted into the
// caller's list.
void DrukTekstregels(QList<QByteArray>& teksten);
