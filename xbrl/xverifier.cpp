/*
 * Tests a reported value against the rules of its item type and makes up sample values for such
 * types. Verify picks the route: text goes first by a table of type names and, when no row
 * matches, by the lengths in the type record, while amounts and whole numbers are tested only when
 * the type name calls for it. Findings leave through Fout and Waarschuwing, which prefix the label
 * held in m_label, so that field has to be set before a check runs. MakeSampleData works from the
 * same type record but has its own table of fixed values, with random ones as fallback.
 */
#include "xbrl/xverifier.h"

#include "xbrl/taxdata.h"

#include "foundation/tavfout.h"

#include <QDateTime>

namespace {

// ctGeen is not the same as having no row: a matching row ends the search, so it also keeps the
// general length check from running for that type.
enum TControle { ctCijfers, ctExact, ctHoogstens, ctGeen };

// Checks of text item types by name, compared exactly; the first row that
// matches decides. Some names belong to other report kinds or differ in case
// from the item-type table, and never match here.
const struct {
    const char* naam;
    TControle controle;
    // Number of digits for ctCijfers, exact length for ctExact, upper limit for ctHoogstens;
    // unused for ctGeen.
    int n;
} TekstControles[] = {
    {"gYearItemType", ctCijfers, 4},
    {"test11ItemType", ctCijfers, 9},
    {"nonNegativeInteger3FItemType", ctCijfers, 3},
    {"nonNegativeInteger6FItemType", ctCijfers, 6},
    {"taxReturnItemType", ctExact, 2},
    {"OwnHousePrincipalResidenceUsageSpecialSituationItemType", ctExact, 1},
    {"ISOcountrycodeForSavingsTaxItemType", ctExact, 3},
    {"ISOcountrycodeECMemberStatesItemType", ctGeen, 0},
    {"isoCountrycodeECMemberStatesItemType", ctGeen, 0},
    {"nlzipItemType", ctExact, 6},
    {"ISO_CountryCode_3166_3ItemType", ctExact, 3},
    {"astring3FItemType", ctExact, 3},
    {"astring1ItemType", ctExact, 1},
    {"TaxReturnTaxNameItemType", ctCijfers, 1},
    {"MediaCodeItemType", ctExact, 1},
    {"IsoCountryCodes3CharactersItemType", ctExact, 3},
    {"NotificationNumberItemType", ctExact, 8},
    {"trainingItemType", ctGeen, 0},
    {"aCAPITALstring4FItemType", ctExact, 4},
    {"MessageReferenceSupplierVATItemType", ctExact, 11},
    {"messageReferenceSupplierVATItemType", ctExact, 11},
    {"anstring14VItemType", ctHoogstens, 14},
    {"contactItemType", ctHoogstens, 3},
    {"donorRelationCodeItemType", ctCijfers, 3},
    {"vatIdentificationNumberItemType", ctGeen, 0},
    {"stringItemType", ctGeen, 0},
};

}  // namespace

// The type record is copied, but the fact data is held by reference and must outlive the verifier.
TVerifier::TVerifier(TTaxData& data, const TDataTypeRec& type) : m_data(data), m_type(type) {}

// The generator is made once and then kept, so successive samples continue one sequence instead of
// restarting from a new seed.
QRandomGenerator& TVerifier::Random()
{
    // Seeded from the clock; only sample values use it.
    if (!m_random) m_random.emplace(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    return *m_random;
}

void TVerifier::Fout(const QString& tekst) { m_data.AddMessage(0, m_label + QStringLiteral(": ") + tekst); }

void TVerifier::Waarschuwing(const QString& tekst)
{
    m_data.AddMessage(1, QStringLiteral("Bij ") + m_label + QStringLiteral(": ") + tekst);
}

bool TVerifier::Verify(const QString& waarde, const QString& label)
{
    // Stored before any check, since the messages below are built from it.
    m_label = label;
    switch (m_type.DataKind) {
    case dkTekst: {
        const QLatin1String naam(m_type.Naam);
        // A hit returns at once, so the lengths in the type record count only for names without a
        // row. For gYearItemType the value "201" gets the warning for 4 characters, and
        // AlgemeneLengteControle is not reached.
        for (const auto& c : TekstControles) {
            if (naam != QLatin1String(c.naam)) continue;
            switch (c.controle) {
            case ctCijfers: CijferControle(waarde, c.n); break;
            case ctExact: LengteControle(waarde, c.n, true); break;
            case ctHoogstens: LengteControle(waarde, c.n, false); break;
            case ctGeen: break;
            }
            return true;
        }
        AlgemeneLengteControle(waarde);
        break;
    }
    case dkBedrag:
    case dkGeheelGetal:
        // The 0 switches off the length test and leaves the sign and digit tests. The name match
        // is case-sensitive and may be anywhere in the name.
        if (QLatin1String(m_type.Naam).contains(QLatin1String("nonNegative"))) CijferControle(waarde.trimmed(), 0);
        break;
    default: break;
    }
    return true;
}

// A blank value passes. A minus sign ends the check with one error, but a wrong length does not:
// with n = 4, "20a" gets both the length warning and the digit error. Only the first non-digit is
// reported.
void TVerifier::CijferControle(const QString& waarde, int n)
{
    const QString t = waarde.trimmed();
    if (t.isEmpty()) return;
    if (t.startsWith(QLatin1Char('-'))) {
        Fout(QStringLiteral("Bedrag [") + waarde + QStringLiteral("] mag niet negatief zijn."));
        return;
    }
    if (n > 0 && waarde.size() != n)
        Waarschuwing(QStringLiteral("Tekst lengte van [") + waarde + QStringLiteral("] is niet ") + QString::number(n));
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            Fout(QStringLiteral("Bedrag [") + waarde + QStringLiteral("] mag alleen cijfer bevatten."));
            return;
        }
    }
}

void TVerifier::LengteControle(const QString& waarde, int n, bool exact)
{
    // An empty value is accepted even where an exact length is set.
    if (waarde.isEmpty() || n == 0) return;
    const QString kop = QStringLiteral("De tekst lengte van [") + waarde;
    if (exact) {
        if (waarde.size() != n) Fout(kop + QStringLiteral("] is niet ") + QString::number(n));
    } else if (waarde.size() > n) {
        Fout(kop + QStringLiteral("] is langer dan ") + QString::number(n));
    }
}

// Works on a copy that is first padded with dots to the minimum and then cut to the maximum, so
// the exact length is compared with the adjusted text. With a maximum of 5, "abcdefg" gives a
// warning that proposes "abcde". A length of 0 means no such limit.
void TVerifier::AlgemeneLengteControle(const QString& waarde)
{
    const int min = m_type.MinLengte, max = m_type.MaxLengte, exact = m_type.ExacteLengte;
    if (min == 0 && max == 0 && exact == 0) return;
    QString kopie = waarde;
    if (min > 0 && kopie.size() < min) kopie += QString(min - kopie.size(), QLatin1Char('.'));
    if (max > 0 && kopie.size() > max) {
        Waarschuwing(QStringLiteral("Tekst ") + waarde + QStringLiteral(" moet worden afgekort tot bijv. ") + waarde.left(max));
        kopie.truncate(max);
    }
    if (exact > 0 && kopie.size() != exact)
        Waarschuwing(QStringLiteral("Tekst lengte van ") + kopie + QStringLiteral(" is niet ") + QString::number(exact));
}

// Unlike MakeSampleData, this uses neither the type name nor its lengths, and an unknown kind
// throws instead of leaving a message.
QString MakeSimpleSample(int dataKind)
{
    switch (dataKind) {
    case dkTekst: return QStringLiteral("XXX");
    case dkBedrag: return QStringLiteral("123");
    case dkGeheelGetal: return QStringLiteral("456");
    case dkJaNee: return QStringLiteral("n");
    case dkPercentage: return QStringLiteral("8,12");
    case dkDatum: return QStringLiteral("2012-01-01");
    case dkDecimaal: return QStringLiteral("3,14");
    }
    throw ETavFout(QStringLiteral("TTaxData.MakeSimpleSample "));
}

QString TVerifier::MakeSampleData(int id)
{
    const QLatin1String naam(m_type.Naam);
    switch (m_type.DataKind) {
    case dkTekst: {
        static const struct {
            const char* naam;
            const char* waarde;
        } vast[] = {
            {"gYearItemType", "2010"},
            {"test11ItemType", "123456789"},
            {"nonNegativeInteger3FItemType", "456"},
            {"nonNegativeInteger6FItemType", "765432"},
            {"TaxReturnItemType", "81"},
            {"OwnHousePrincipalResidenceUsageSpecialSituationItemType", "A"},
            {"ownHousePrincipalResidenceUsageSpecialSituationItemType", "A"},
            {"ISOcountrycodeForSavingsTaxItemType", "BEL"},
            {"ISOcountrycodeECMemberStatesItemType", "ES"},
            {"nonNegativeInteger2FItemType", "11"},
            {"isoCountryCodes3CharactersItemType", "ABW"},
            {"aCAPITALstring4FItemType", "ABCD"},
            {"nlzipItemType", "1234TB"},
            {"ISO_CountryCode_3166_3ItemType", "IND"},
            {"astring3FItemType", "IND"},
            {"astring1ItemType", "x"},
            {"TaxReturnTaxNameItemType", "1"},
            {"MediaCodeItemType", "C"},
            {"notificationNumberItemType", "M123456789"},
            {"studyYearItemType", "2016/2017"},
            {"trainingItemType", "MBO"},
            {"perc3ItemType", "98"},
            {"isoCountryCodeESRRItemType", "AND"},
        };
        for (const auto& v : vast)
            if (naam == QLatin1String(v.naam)) return QLatin1String(v.waarde);
        // The x's lengthen a short text before it is cut to the exact length. With number 42, name
        // "fooItemType" and exact length 5, the result is "T42fo". The exact length takes
        // precedence over the maximum.
        QString t = QStringLiteral("T") + QString::number(Random().bounded(1000)) + naam;
        if (m_type.ExacteLengte > 0) {
            t += QStringLiteral("xxxxxxxx");
            t.truncate(m_type.ExacteLengte);
        } else if (m_type.MaxLengte > 0) {
            t.truncate(m_type.MaxLengte);
        }
        return t;
    }
    case dkBedrag:
    case dkGeheelGetal: {
        QString t = QString::number(Random().bounded(1000000000));
        // Keeps one digit fewer than the type allows: with 5 total digits, 123456789 becomes
        // "1234". A total of 1 has its own branch because cutting to 0 would leave an empty text.
        if (m_type.TotaalCijfers > 1) t.truncate(m_type.TotaalCijfers - 1);
        else if (m_type.TotaalCijfers == 1) t.truncate(1);
        return t;
    }
    case dkJaNee: return QStringLiteral("j");
    case dkPercentage:
        // The draw runs from 1 to 90000, so 45600 gives "45.60". Without fraction digits the
        // result is a whole number from 0 to 98.
        if (m_type.FractieCijfers > 0) return QString::number((1 + Random().bounded(90000)) / 1000.0, 'f', 2);
        return QString::number(Random().bounded(99));
    case dkDatum:
        return naam == QLatin1String("dateTimeItemType") ? QStringLiteral("201110011205") : QStringLiteral("2010-10-01");
    case dkDecimaal: return QString::number((1 + Random().bounded(90000)) / 1000.0, 'f', 3);
    }
    // Verify may not have run on this object, so the label is looked up from the concept id before
    // the error is written. The caller then gets an empty text.
    m_label = m_data.Label(id);
    Fout(QStringLiteral("TVerifier.MakeSampleData: DataKind onbekend van ") + QString::number(id));
    return {};
}
