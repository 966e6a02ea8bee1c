// Field setters and getters of the data module, the select helpers, the
// single-value reads by ID, the record counter and the choice-list filler.
#include "database/datamodule.h"

#include "database/datumwaarden.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/tavdataset.h"
#include "foundation/cp1252.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <QDebug>

#include <cmath>

namespace {

void EisNaam(const QString& naam)
{
    if (!IsGeldigeIdentifier(naam))
        throw ETavFout(QStringLiteral("Ongeldige naam in SQL-opdracht: \"") + naam + QLatin1Char('"'));
}

// The field value reads as a date (see VeldNaarDatumTijd).
bool IsLeesbareDatum(const QVariant& waarde, const QString& veld)
{
    try {
        VeldNaarDatumTijd(waarde, veld);
        return true;
    } catch (const ETavFout&) {
        return false;
    }
}

QString VeldTekst(const TTavDataSetBasis& data, const QString& veld)
{
    const QVariant w = data.Waarde(veld);
    return w.isNull() ? QString() : w.toString();
}

bool IsBlobVeld(const TTavDataSetBasis& data, const QString& veld)
{
    const QVariant w = data.Waarde(veld);
    return w.typeId() == QMetaType::QByteArray;
}

}  // namespace

// ---- setters ----

void TTavDataModule::ZetIntWaarde(TTavAdoQuery& query, const QString& veld, qint64 n)
{
    const QVariant w = query.Waarde(veld);
    if (w.isNull() || w.toLongLong() != n) {
        query.ZetVeld(veld, n);
        IsGewijzigd = true;
    }
}

void TTavDataModule::ZetTekstWaarde(TTavAdoQuery& query, const QString& veld, const QString& tekst)
{
    const QVariant w = query.Waarde(veld);
    if (w.isNull() || w.toString() != tekst) {
        query.ZetVeld(veld, tekst);
        IsGewijzigd = true;
    }
}

void TTavDataModule::ZetDatumWaarde(TTavAdoQuery& query, const QString& veld, TDatumTijd moment)
{
    const QVariant w = query.Waarde(veld);
    if (w.isNull() || !IsLeesbareDatum(w, veld) || std::fabs(VeldNaarDatumTijd(w, veld) - moment) > 1e-9) {
        query.ZetVeld(veld, DatumTijdNaarQDateTime(moment));
        IsGewijzigd = true;
    }
}

void TTavDataModule::ZetBoolWaarde(TTavAdoQuery& query, const QString& veld, bool waarde)
{
    const QVariant w = query.Waarde(veld);
    if (w.isNull() || w.toBool() != waarde) {
        query.ZetVeld(veld, waarde);
        IsGewijzigd = true;
    }
}

void TTavDataModule::ZetIntVeld(TTavAdoQuery& query, const QString& veld, qint64 n)
{
    if (n != 0) {
        ZetIntWaarde(query, veld, n);
    } else if (!query.IsNull(veld)) {
        query.ZetNull(veld);
        IsGewijzigd = true;
    }
}

void TTavDataModule::ZetDatumVeld(TTavAdoQuery& query, const QString& veld, TDatumTijd moment)
{
    if (!IsNulDatumTijd(moment)) {
        ZetDatumWaarde(query, veld, moment);
    } else if (!query.IsNull(veld)) {
        query.ZetNull(veld);
        IsGewijzigd = true;
    }
}

void TTavDataModule::ZetDatumVeldUitTekst(TTavAdoQuery& query, const QString& veld, const QString& tekst)
{
    const QVariant w = query.Waarde(veld);
    // A stored value given back as it was shown is not changed by the user:
    // it stays as it is, also one shown empty or odd (the zero day with or
    // without a time, a year before 100). A number that an older write left
    // in the column is no stored date: it is written anew as the date it
    // reads as.
    const bool getal = w.typeId() == QMetaType::Int || w.typeId() == QMetaType::LongLong || w.typeId() == QMetaType::Double;
    if (!w.isNull() && !getal) {
        const QString getoond = GetDatumVeldOfWaarde(query, veld);
        if (tekst.trimmed() == getoond.trimmed() || (!AlleenCijfers(getoond).isEmpty() && AlleenCijfers(tekst) == AlleenCijfers(getoond)))
            return;
    }
    const bool leesbaar = !w.isNull() && IsLeesbareDatum(w, veld);
    // A value that reads as no date or as two dates is shown as it stands
    // (GetDatumVeldOfWaarde); given back unchanged, also as the digits a date
    // field keeps of it, it stays in the column until a date is entered in
    // its place.
    // An emptied field clears whatever the column held, a date or not.
    if (tekst.trimmed().isEmpty()) {
        if (!w.isNull()) {
            query.ZetNull(veld);
            IsGewijzigd = true;
        }
        return;
    }
    const QString cijfers = AlleenCijfers(tekst);
    if (!w.isNull() && !leesbaar &&
        (tekst.trimmed() == w.toString().trimmed() || cijfers == AlleenCijfers(w.toString())))
        return;
    if (IsGeldigeDatum(cijfers)) {
        const TDatumTijd datum = TekstNaarDatumTijd(cijfers);
        // A date number left by an unconverted write, a date in another
        // program's form, or any other value that is no date, is overwritten
        // with the date, even when it meant the same day.
        bool gelijk = false;
        if (leesbaar && DatumUitOpgeslagenVorm(w) == 0)
            gelijk = std::fabs(datum - std::trunc(VeldNaarDatumTijd(w, veld))) <= 1e-8;
        if (!gelijk) {
            query.ZetVeld(veld, DatumTijdNaarQDateTime(datum));
            IsGewijzigd = true;
        }
    } else if (leesbaar) {
        // No valid date entered: the date goes. A value that is no date
        // stays as it is until a date is entered in its place or the field
        // is emptied.
        query.ZetNull(veld);
        IsGewijzigd = true;
    }
}

void TTavDataModule::ZetTekstVeldMetAccenten(TTavAdoQuery& query, const QString& veld, const QString& tekst)
{
    const QString t = tekst.trimmed();
    query.ZetVeld(veld, VerwijderAccenten(t));
    query.ZetVeld(veld + QStringLiteral("_A"), t);
}

QString TTavDataModule::GetTekstVeldMetAccenten(const TTavDataSetBasis& data, const QString& veld) const
{
    const QString plat = VeldTekst(data, veld);
    const QString metAccenten = VeldTekst(data, veld + QStringLiteral("_A"));
    if (metAccenten.isEmpty())
        return plat;
    // The plain field changed without its accented twin: the plain text holds.
    return VerwijderAccenten(metAccenten) == plat ? metAccenten : plat;
}

void TTavDataModule::ZetMemoVeld(TTavAdoQuery& query, const QString& veld, const QString& tekst)
{
    if (tekst.isEmpty()) {
        if (!query.IsNull(veld)) {
            query.ZetNull(veld);
            IsGewijzigd = true;
        }
        return;
    }
    if (GetMemoVeld(query, veld) != tekst) {
        if (IsBlobVeld(query, veld))
            query.ZetVeld(veld, ib::NaarCp1252(tekst));
        else
            query.ZetVeld(veld, tekst);
        IsGewijzigd = true;
    }
}

QString TTavDataModule::GetMemoVeld(const TTavDataSetBasis& data, const QString& veld) const
{
    const QVariant w = data.Waarde(veld);
    if (w.typeId() == QMetaType::QByteArray)
        return w.isNull() ? QString() : ib::VanCp1252(w.toByteArray());
    if (w.typeId() == QMetaType::QString)
        return w.isNull() ? QString() : w.toString();
    if (w.isNull())
        return {};
    throw ETavFout(QStringLiteral("Ongeldige typeconversie: veld '") + veld + QStringLiteral("' is geen blobveld"));
}

// ---- getters ----

qint64 GetIntVeld(const TTavDataSetBasis& data, const QString& veld)
{
    const QVariant w = data.Waarde(veld);
    return w.isNull() ? 0 : w.toLongLong();
}

QString GetDatumVeld(const TTavDataSetBasis& data, const QString& veld)
{
    const QVariant w = data.Waarde(veld);
    if (w.isNull())
        return {};
    const QString tekst = DatumNaarTekst(VeldNaarDatumTijd(w, veld));
    return tekst == QLatin1String("30121899") ? QString() : tekst;
}

QString GetDatumVeldOfWaarde(const TTavDataSetBasis& data, const QString& veld)
{
    try {
        return GetDatumVeld(data, veld);
    } catch (const ETavFout&) {
        return data.Waarde(veld).toString().trimmed();
    }
}

// ---- select helpers ----

bool TTavDataModule::SelecteerOpVeld(qint64 n, const QString& veld, const QString& tabel, TTavAdoQuery& query)
{
    EisNaam(veld);
    EisNaam(tabel);
    query.Close();
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM ") + tabel +
                  MaakWhere(tabel + QLatin1Char('.') + veld + QLatin1Char('=') + QString::number(n)));
    return !query.Eof();
}

bool TTavDataModule::SelecteerOpVeldIndienNodig(qint64 n, const QString& veld, const QString& tabel,
                                                TTavAdoQuery& query)
{
    if (n == 0)
        return false;
    if (query.Active() && !query.Eof() && query.HeeftVeld(veld) && GetIntVeld(query, veld) == n)
        return true;
    return SelecteerOpVeld(n, veld, tabel, query);
}

bool SelectSoortDocument(TTavAdoQuery& query, const QString& code)
{
    if (code.isEmpty())
        return false;
    query.Close();
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavSoortDocumenten") +
                  MaakWhere(MaakStrGelijk(QStringLiteral("Code"), code, true)));
    return !query.Eof();
}

namespace {

// The row of ID in T with the one field F, in a forward-only query; false for ID 0.
bool LeesVeldOpID(const QString& tabel, const QString& veld, qint64 id, QVariant& waarde)
{
    if (id == 0)
        return false;
    EisNaam(veld);
    EisNaam(tabel);
    TTavAdoQuery q(cursorsoort::Vooruit, QStringLiteral(" SELECT ") + veld + QStringLiteral("\r\n FROM ") + tabel +
                                            MaakWhere(MaakIntGelijk(QStringLiteral("ID"), id)));
    if (q.Eof())
        return false;
    waarde = q.Waarde(veld);
    return true;
}

}  // namespace

bool TTavDataModule::GetVeldOpID(const QString& tabel, const QString& veld, qint64& waarde, qint64 id)
{
    QVariant w;
    if (!LeesVeldOpID(tabel, veld, id, w))
        return false;
    waarde = w.toLongLong();
    return true;
}

bool TTavDataModule::GetRealVeldOpID(const QString& tabel, const QString& veld, double& waarde, qint64 id)
{
    QVariant w;
    if (!LeesVeldOpID(tabel, veld, id, w))
        return false;
    switch (w.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        waarde = w.toDouble();
        break;
    default:
        waarde = VeldNaarDatumTijd(w, veld);
    }
    return true;
}

bool TTavDataModule::GetStrVeldOpID(const QString& tabel, const QString& veld, QString& waarde, qint64 id)
{
    QVariant w;
    if (!LeesVeldOpID(tabel, veld, id, w))
        return false;
    waarde = w.toString();
    return true;
}

int TTavDataModule::TelRecords(const QString& tabel, const QString& conditie)
{
    const QString sql = QStringLiteral(" SELECT  COUNT(*) as AANTAL\r\n FROM ") + tabel + MaakWhere(conditie);
    try {
        EisNaam(tabel);
        EisVeiligeConditie(QStringLiteral("TelRecords"), conditie);
        TTavDataSet telling(cursorsoort::Vooruit, sql);
        return static_cast<int>(GetIntVeld(telling, QStringLiteral("AANTAL")));
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("TelRecords: \r\n") + QString::fromUtf8(e.what()) + QStringLiteral("\r\n") + sql);
        return -1;
    }
}

void TTavDataModule::VulKeuzeLijst(QStringList& lijst, const QString& tabel, const QList<int>& breedten,
                                   const QStringList& velden)
{
    EisNaam(tabel);
    for (const QString& veld : velden)
        EisNaam(veld);
    lijst.clear();
    lijst << QString();
    TTavAdoQuery q(cursorsoort::Vooruit,
                   QStringLiteral(" SELECT ") + velden.join(QStringLiteral(", ")) + QStringLiteral("\r\n FROM ") + tabel);
    for (; !q.Eof(); q.Next()) {
        QStringList delen;
        for (qsizetype i = 0; i < velden.size(); ++i) {
            const QString tekst = VeldTekst(q, velden[i]);
            const int breedte = i < breedten.size() ? breedten[i] : 0;
            delen << (breedte < 0 ? VulLinksSpaties(tekst, -breedte) : VulRechtsSpaties(tekst, breedte));
        }
        lijst << delen.join(QLatin1Char(' '));
    }
}
