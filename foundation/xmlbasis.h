#pragma once

// The XML text builder. A document is built as text lines: the declaration,
// then one line per opening tag, closing tag or element with a value. Every
// value passes a normaliser and a check of its type; a bad value does not
// stop the build but is recorded, under the path of open tags, in an error
// list that is shown at the end instead of saving the document. Subclasses
// write the content in VulInhoud.
//
// Attributes are given as name/value pairs and escaped by the builder.
// With the ISO-8859-1 declaration, characters outside Latin-1 (the euro sign,
// curly quotes, ...) are written as numeric character references so that the
// receiver reads the same characters.

#include "foundation/datums.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>

namespace xmltype {
constexpr uint32_t String = 0x80000002;
constexpr uint32_t Boolean = 0x80000003;
constexpr uint32_t Decimal = 0x80000004;
constexpr uint32_t DateTime = 0x8000000C;
constexpr uint32_t Time = 0x8000000D;
constexpr uint32_t Date = 0x8000000E;
constexpr uint32_t DateNulToegestaan = 0x8000000F;
constexpr uint32_t GYearMonth = 0x80000015;
constexpr uint32_t GYear = 0x80000016;
constexpr uint32_t GMonthDay = 0x80000017;
constexpr uint32_t GDay = 0x80000018;
constexpr uint32_t GMonth = 0x80000019;
constexpr uint32_t Integer = 0x80000033;
constexpr uint32_t NonNegativeInteger = 0x80000034;
}  // namespace xmltype

using TXMLAttributen = QList<std::pair<QString, QString>>;

class TXMLstrings {
public:
    TXMLstrings() = default;
    virtual ~TXMLstrings() = default;

    // Settings, set by subclasses and callers after construction.
    bool ToonFouten = true;
    int Encoding = 0;  // 0 ISO-8859-1, 1 UTF-8 without accents, other: no declaration
    bool BooleansAlsWoorden = false;
    bool Inspringen = false;

    // The document's lines; they stay after a build.
    const QStringList& Regels() const { return m_regels; }
    const QStringList& FoutenLijst() const { return m_fouten; }
    bool FoutenGevonden() const { return m_foutenGevonden; }
    TDatumTijd BouwTijd() const { return m_bouwTijd; }

    // Builds the whole document and saves it when a file name is given; true
    // when it was built without errors.
    bool Maak(const QString& bestandsnaam = QString());

    virtual QString RealWaardeTekst(uint32_t type, long double x);
    virtual QString IntWaardeTekst(int64_t waarde, uint32_t type);
    virtual QString NormaliseerWaarde(const QString& waarde, uint32_t type);
    virtual void TypeGrenzen(uint32_t type, int& lengte, std::function<bool(int code)>& toegestaan, bool& exact);
    virtual void BeginTag(const QString& naam, const TXMLAttributen& attributen = {});
    virtual void SchrijfElement(const QString& naam, const QString& waarde, bool schrijfLeeg, bool verplicht,
                                uint32_t type);

    bool EindeTag(const QString& naam);
    // BeginTag, the writer, EindeTag; an error raised by the writer is recorded.
    bool SchrijfGroep(const QString& naam, const TXMLAttributen& attributen, const std::function<void()>& schrijver);
    void MeldFout(const QString& melding, const QString& element = QString(), const QString& waarde = QString());
    QString TagPad() const;

    void SchrijfTekstVeld(const QString& naam, const QString& tekst, bool verplicht, uint32_t type = xmltype::String);
    void SchrijfIntVeld(const QString& naam, int64_t waarde, bool schrijfLeeg, bool verplicht,
                        uint32_t type = xmltype::Integer);
    void SchrijfInt(const QString& naam, int64_t waarde, bool verplicht, uint32_t type = xmltype::Integer);
    void SchrijfRealVeld(const QString& naam, uint32_t type, bool schrijfLeeg, bool verplicht, long double x);
    void SchrijfReal(const QString& naam, uint32_t type, bool verplicht, long double x);
    void SchrijfBoolVeld(const QString& naam, bool vlag, bool schrijfLeeg, bool verplicht,
                         uint32_t type = xmltype::Boolean);
    void SchrijfBool(const QString& naam, bool vlag, bool verplicht, uint32_t type = xmltype::Boolean);

protected:
    // Writes the document's content.
    virtual void VulInhoud() = 0;
    // Raises ETavFout, its message starting with the value, when the value
    // does not fit its type.
    void ControleerWaarde(const QString& waarde, uint32_t type);
    QString Inspringing() const;
    QStringList& RegelsBewerkbaar() { return m_regels; }
    // Appends the opening line of a group and opens the tag; EindeTag removes
    // the line again when nothing was written under it.
    void OpenGroep(const QString& regel, const QString& naam);
    // Empties the document, its open tags and its error list.
    void Leeg();

private:
    QStringList m_regels;
    QStringList m_fouten;
    QStringList m_openTags;
    QList<qsizetype> m_openRegels;  // line of each open tag's opening line
    bool m_foutenGevonden = false;
    TDatumTijd m_bouwTijd = 0;
};
