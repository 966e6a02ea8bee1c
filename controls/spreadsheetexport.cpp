#include "controls/spreadsheetexport.h"

#include "foundation/veiligschrijven.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

namespace {

// The most characters a cell of the format holds.
constexpr qsizetype MaxCelTekens = 32767;

// A text as the file can hold it: a 0 character (which would end the text
// there) dropped, and cut to the characters a cell holds (a character
// outside the basic plane counts as one and is never split). `ingekort`
// tells whether it was cut.
QByteArray CelTekst(QString tekst, bool* ingekort = nullptr)
{
    tekst.remove(QChar(u'\0'));
    qsizetype tekens = 0, eind = 0;
    while (eind < tekst.size() && tekens < MaxCelTekens) {
        eind += tekst.at(eind).isHighSurrogate() && eind + 1 < tekst.size() ? 2 : 1;
        ++tekens;
    }
    if (ingekort) *ingekort = eind < tekst.size();
    return tekst.left(eind).toUtf8();
}

// The texts that were cut, and the first of them.
struct TIngekort {
    int aantal = 0;
    lxw_row_t rij = 0;
    lxw_col_t kolom = 0;

    void Tel(bool gekort, lxw_row_t r, lxw_col_t k)
    {
        if (!gekort || aantal++ > 0) return;
        rij = r;
        kolom = k;
    }
};

// Writes a text cell; the text cut where it must be.
lxw_error SchrijfTekst(lxw_worksheet* blad, lxw_row_t rij, lxw_col_t kolom, const QString& tekst, lxw_format* opmaak,
                       TIngekort& ingekort)
{
    bool gekort = false;
    const QByteArray utf8 = CelTekst(tekst, &gekort);
    ingekort.Tel(gekort, rij, kolom);
    return worksheet_write_string(blad, rij, kolom, utf8.constData(), opmaak);
}

lxw_error SchrijfCel(lxw_worksheet* blad, lxw_row_t rij, lxw_col_t kolom, const QVariant& v, lxw_format* datum,
                     TIngekort& ingekort)
{
    if (v.isNull()) return LXW_NO_ERROR;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return worksheet_write_number(blad, rij, kolom, v.toDouble(), nullptr);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                       dt.time().hour(), dt.time().minute(), static_cast<double>(dt.time().second())};
        return worksheet_write_datetime(blad, rij, kolom, &d, datum);
    }
    default:
        return SchrijfTekst(blad, rij, kolom, v.toString(), nullptr, ingekort);
    }
}

}  // namespace

bool SchrijfSpreadsheet(const QString& pad, const QString& werkblad, const QStringList& koppen,
                        const std::vector<QVariantList>& rijen, QString& fout, QString* opmerking)
{
    if (opmerking) opmerking->clear();
    // Written into a new temporary file beside the target and renamed into
    // place: never through a link, a read-only target refused.
    TVeiligBestand bestand(pad, TBestandsToegang::Prive);
    if (!bestand.Open(fout)) return false;
    const QByteArray naam = QFile::encodeName(bestand.TijdelijkeNaam());
    lxw_workbook* boek = workbook_new(naam.constData());
    if (!boek) {
        fout = QStringLiteral("Het bestand %1 kan niet worden aangemaakt.").arg(pad);
        return false;
    }
    const QByteArray blad = CelTekst(werkblad.isEmpty() ? QStringLiteral("Blad1") : werkblad);
    lxw_worksheet* ws = workbook_add_worksheet(boek, blad.constData());
    if (!ws) ws = workbook_add_worksheet(boek, nullptr);
    lxw_format* vet = workbook_add_format(boek);
    format_set_bold(vet);
    lxw_format* datum = workbook_add_format(boek);
    format_set_num_format(datum, "dd-mm-yyyy");
    // A cell that cannot be written fails the whole file: no cell is left
    // empty without a word.
    TIngekort ingekort;
    lxw_error celFout = LXW_NO_ERROR;
    lxw_row_t foutRij = 0;
    for (qsizetype k = 0; k < koppen.size() && celFout == LXW_NO_ERROR; ++k)
        celFout = SchrijfTekst(ws, 0, static_cast<lxw_col_t>(k), koppen.at(k), vet, ingekort);
    for (size_t i = 0; i < rijen.size() && celFout == LXW_NO_ERROR; ++i) {
        const auto r = static_cast<lxw_row_t>(i + 1);
        for (qsizetype k = 0; k < rijen[i].size() && celFout == LXW_NO_ERROR; ++k)
            celFout = SchrijfCel(ws, r, static_cast<lxw_col_t>(k), rijen[i].at(k), datum, ingekort);
        if (celFout != LXW_NO_ERROR) foutRij = r;
    }
    const lxw_error e = workbook_close(boek);
    if (celFout != LXW_NO_ERROR) {
        fout = QStringLiteral("Het bestand %1 kan niet worden geschreven: rij %2: %3")
                   .arg(pad)
                   .arg(foutRij + 1)
                   .arg(QString::fromUtf8(lxw_strerror(celFout)));
        return false;
    }
    if (e != LXW_NO_ERROR) {
        fout = QStringLiteral("Het bestand %1 kan niet worden geschreven: %2").arg(pad, QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    QString reden;
    if (bestand.Bewaar(reden)) {
        if (opmerking && ingekort.aantal > 0)
            *opmerking = QStringLiteral("%1 %2 langer dan 32.767 tekens, het meeste dat een cel van een spreadsheet kan "
                                        "bevatten, en %3 ingekort (de eerste: rij %4, kolom %5).")
                             .arg(ingekort.aantal)
                             .arg(ingekort.aantal == 1 ? QStringLiteral("tekst was") : QStringLiteral("teksten waren"))
                             .arg(ingekort.aantal == 1 ? QStringLiteral("is") : QStringLiteral("zijn"))
                             .arg(ingekort.rij + 1)
                             .arg(ingekort.kolom + 1);
        return true;
    }
    fout = QStringLiteral("Het bestand %1 kan niet worden geschreven: %2").arg(pad, reden);
    return false;
}
