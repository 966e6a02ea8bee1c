#include "controls/spreadsheetexport.h"

#include "foundation/veiligschrijven.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

namespace {

void SchrijfCel(lxw_worksheet* blad, lxw_row_t rij, lxw_col_t kolom, const QVariant& v, lxw_format* datum)
{
    if (v.isNull()) return;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        worksheet_write_number(blad, rij, kolom, v.toDouble(), nullptr);
        return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                       dt.time().hour(), dt.time().minute(), static_cast<double>(dt.time().second())};
        worksheet_write_datetime(blad, rij, kolom, &d, datum);
        return;
    }
    default: {
        const QByteArray tekst = v.toString().toUtf8();
        worksheet_write_string(blad, rij, kolom, tekst.constData(), nullptr);
    }
    }
}

}  // namespace

bool SchrijfSpreadsheet(const QString& pad, const QString& werkblad, const QStringList& koppen,
                        const std::vector<QVariantList>& rijen, QString& fout)
{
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
    const QByteArray blad = (werkblad.isEmpty() ? QStringLiteral("Blad1") : werkblad).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(boek, blad.constData());
    if (!ws) ws = workbook_add_worksheet(boek, nullptr);
    lxw_format* vet = workbook_add_format(boek);
    format_set_bold(vet);
    lxw_format* datum = workbook_add_format(boek);
    format_set_num_format(datum, "dd-mm-yyyy");
    for (qsizetype k = 0; k < koppen.size(); ++k) {
        const QByteArray t = koppen.at(k).toUtf8();
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(k), t.constData(), vet);
    }
    lxw_row_t r = 1;
    for (const QVariantList& rij : rijen) {
        for (qsizetype k = 0; k < rij.size(); ++k) SchrijfCel(ws, r, static_cast<lxw_col_t>(k), rij.at(k), datum);
        ++r;
    }
    const lxw_error e = workbook_close(boek);
    if (e != LXW_NO_ERROR) {
        fout = QStringLiteral("Het bestand %1 kan niet worden geschreven: %2").arg(pad, QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    QString reden;
    if (bestand.Bewaar(reden)) return true;
    fout = QStringLiteral("Het bestand %1 kan niet worden geschreven: %2").arg(pad, reden);
    return false;
}
