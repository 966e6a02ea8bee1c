/*
 * Builds the schema statements as plain concatenated text and converts index names between their
 * per-table form and the form stored in the database. The builders neither quote nor check what
 * they receive, so a caller has to run ControleerSchemaNaam on names before the text is executed.
 * The constraint builders return clauses that MaakCreateTableTekst joins with commas, or that can
 * follow an ALTER TABLE ADD. The single-column overloads wrap their column in a list and share the
 * list versions, so both give the same text.
 */
#include "database/schemadefinitie.h"

#include "database/datamodule.h"
#include "database/sqldialect.h"
#include "foundation/tavfout.h"

#include <QCryptographicHash>

namespace {

// PostgreSQL keeps the first 63 bytes of a name.
constexpr int kMaxNaamLengte = 63;
const QString kIndexScheiding = QStringLiteral("__");

}  // namespace

void ControleerSchemaNaam(const QString& naam)
{
    if (!IsGeldigeIdentifier(naam))
        throw ETavFout(QStringLiteral("Ongeldige naam in schemadefinitie: \"") + naam + QLatin1Char('"'));
}

QString MaakKolomElement(const QString& kolom, const QString& typeTekst, bool nietNull)
{
    // The type text is glued straight to the column name, so it has to bring its own leading
    // space.
    return kolom + typeTekst + (nietNull ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL"));
}

QString MaakPrimaryKey(const QString& tabel, const QStringList& kolommen)
{
    return QStringLiteral(" CONSTRAINT PK_") + tabel + QStringLiteral(" PRIMARY KEY ") + QLatin1Char('(') +
           kolommen.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString MaakPrimaryKey(const QString& tabel, const QString& kolom)
{
    return MaakPrimaryKey(tabel, QStringList{kolom});
}

QString MaakUnique(const QString& tabel, const QStringList& kolommen)
{
    return QStringLiteral(" CONSTRAINT UQ_") + tabel + QStringLiteral(" UNIQUE(") +
           kolommen.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString MaakForeignKeyNaam(const QString& tabel, const QStringList& kolommen)
{
    return QStringLiteral("FK_") + tabel + kolommen.join(QString());
}

QString MaakForeignKey(const QString& tabel, const QStringList& kolommen, const QString& refTabel,
                       const QStringList& refKolommen)
{
    if (refKolommen.size() < kolommen.size())
        throw ETavFout(QStringLiteral("MaakForeignKey: te weinig kolommen van ") + refTabel + QStringLiteral(" opgegeven"));
    // Only as many referenced columns are used as there are referencing ones: one column against a
    // list of two refers to the first of the two.
    return QStringLiteral(" CONSTRAINT ") + MaakForeignKeyNaam(tabel, kolommen) + QStringLiteral(" FOREIGN KEY ") +
           QStringLiteral(" (") + kolommen.join(QStringLiteral(", ")) + QLatin1Char(')') +
           QStringLiteral(" REFERENCES ") + refTabel + QLatin1Char('(') +
           refKolommen.mid(0, kolommen.size()).join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString MaakForeignKey(const QString& tabel, const QString& kolom, const QString& refTabel)
{
    return MaakForeignKey(tabel, QStringList{kolom}, refTabel, QStringList{QStringLiteral("ID")});
}

QString MaakCreateTableTekst(const QString& tabel, const QStringList& elementen)
{
    return QStringLiteral(" CREATE TABLE ") + tabel + QStringLiteral(" (") + elementen.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

QString MaakIndexNaam(const QStringList& kolommen)
{
    return QStringLiteral("IX_") + kolommen.join(QString());
}

QString FysiekeIndexNaam(const QString& index, const QString& tabel)
{
    const QString naam = index + kIndexScheiding + tabel;
    if (naam.size() <= kMaxNaamLengte)
        return naam;
    // Too long: keep the start and add a checksum of the whole name, so that
    // the stored name stays unique and can be found again.
    const QByteArray som =
        QCryptographicHash::hash(naam.toLower().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    // A shortened name is 50 characters of the original, "_" and 12 hexadecimal digits: 50 + 1 +
    // 12 = 63. The checksum is taken over the lower-case name, so a different spelling of the same
    // name gets the same digits.
    return naam.left(kMaxNaamLengte - som.size() - 1) + QLatin1Char('_') + QString::fromLatin1(som);
}

QString LogischeIndexNaam(const QString& fysiekeNaam, const QString& tabel)
{
    const QString achtervoegsel = kIndexScheiding + tabel;
    // With table "aanslag", "IX_KlantID__Aanslag" gives "IX_KlantID". A name shortened with a
    // checksum has normally lost this ending and comes back whole.
    if (fysiekeNaam.endsWith(achtervoegsel, Qt::CaseInsensitive))
        return fysiekeNaam.left(fysiekeNaam.size() - achtervoegsel.size());
    return fysiekeNaam;
}

QString MaakGrantTekst(const QString& tabel, TTabelRechten rechten, const QString& rol)
{
    return QStringLiteral("GRANT ") + RechtenTekst(rechten) + QStringLiteral(" ON ") + tabel + QStringLiteral(" to ") +
           rol;
}

QString KolomTypeTekst(TKolomSoort soort, int lengte)
{
    switch (soort) {
    case TKolomSoort::Auto:
        return SqlTypeAutoNummer;
    case TKolomSoort::Int:
        return SqlTypeInteger;
    case TKolomSoort::Tekst:
        return SqlTekstType(lengte);
    case TKolomSoort::MaxTekst: {
        const TTavDataModule* dm = GetDataModule();
        // Without a data module there is no provider to ask, and the column gets 255 characters.
        return SqlTekstType(dm ? dm->MaxTekstLengte() : 255);
    }
    case TKolomSoort::Bool:
        return SqlTypeBoolean;
    case TKolomSoort::Blob:
        return SqlTypeBlob;
    case TKolomSoort::Datum:
        return SqlTypeDatum;
    case TKolomSoort::Geld:
        return SqlTypeGeld;
    }
    return QString();
}
