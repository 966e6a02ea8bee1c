#pragma once

// The instance builder: builds one XBRL instance document as a list of text
// lines. The caller starts it with its output list and the build parameters,
// adds the part writers with AddHolder and calls Build, which sets up the
// contexts of every part, lets every part write its facts, prunes the part
// trees and writes the document: the XML declaration, the root element with
// its schema reference (by report kind), the used contexts, the used units,
// the facts and the closing tag. Messages gathered on the way stay in the
// message list for the caller. The root writers are filled by TXBuilder.

#include "xbrl/xbrlmeldingen.h"
#include "xbrl/xcontext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class THolder;
class TTaxData;
class TXParams;

// One unit of the instance.
struct TXUnit {
    QString Id;
    QString Measure;
    int32_t UseCount = 0;
};

class TXBuilderCust {
public:
    TXBuilderCust();
    virtual ~TXBuilderCust();
    TXBuilderCust(const TXBuilderCust&) = delete;
    TXBuilderCust& operator=(const TXBuilderCust&) = delete;

    // Keeps the output list and the parameters, checks the years and forms
    // the entry point name of the report kind; then the units EUR and pure
    // (and the additional currency). Raises ETavFout for a wrong year or an
    // unknown or undefined report kind.
    bool Start(QStringList& regels, const TXParams& params);
    // Takes the part writer over; this system passes an empty identifier and
    // serial -1, or 1, 2, ... for company parts.
    bool AddHolder(std::unique_ptr<THolder> holder, const QString& identifier = QString(), int serial = -1);
    // Sets up the contexts, lets every part write (Bouw) and writes the
    // document. On failure the output list is left as it was. Parameters or
    // used contexts that cannot give a valid document (a date that is no
    // calendar date, an end before its start, a control character in an
    // identifier or name) stop it with a blocking message (kind 0) before
    // anything is written.
    bool Build();
    // Writes the document into the output list (the last step of Build).
    bool WriteXML();

    // A trimmed, non-empty line of the document.
    void AddLine(const QString& tekst);
    void AddUnit(const QString& id, const QString& measure);
    // The unit id for an original-currency code (upper case, three
    // characters); counts one use of the unit and adds one when needed.
    QString CurrencyUnit(const QString& code);
    // The id of the unit "pure"; counts one use of it.
    QString PureUnit();
    // Releases the holders, units, currency units and named contexts.
    void Reset();

    // Whether an amount of the concept is in the additional currency.
    virtual bool CurrencyHook(int id) { return false; }
    // Gives the fact data the message list, the company serial and the fixed
    // identifier, and lists its first six contexts.
    virtual bool RegisterHolder(TTaxData& data, const QString& identifier, int serial);

    // Raises the node counter and answers its new value.
    int32_t VolgendNodeNr();

    TXbrlMeldingen Meldingen;
    QString OriginalCurrency;  // the original-currency code in force; empty for euros
    bool SampleMode = false;   // never on in this system

    const TXParams& Params() const;
    bool HeeftParams() const { return m_params != nullptr; }
    const QString& EntryPoint() const { return m_entryPoint; }
    const std::vector<TXUnit>& Units() const { return m_units; }
    const std::vector<TXUnit>& CurrencyUnits() const { return m_currencyUnits; }
    const QList<TXContext*>& ContextLijst() const { return m_contextLijst; }
    TContextList& NamedContexts() { return m_namedContexts; }
    int HolderCount() const { return static_cast<int>(m_holders.size()); }
    THolder& Holder(int i) const;

protected:
    // The root element and the schema reference of report kind 1..20, each
    // appended through AddLine; root writer n serves the kinds of its table.
    virtual bool RootWriter(int writer) = 0;
    // The root writer and context form of a report kind; false for a kind
    // without them.
    static bool RootWriterVan(int kind, int& writer, TContextVorm& vorm);

private:
    QStringList* m_regels = nullptr;
    QStringList m_nieuw;  // the document being written
    const TXParams* m_params = nullptr;
    QString m_entryPoint;
    std::vector<TXUnit> m_units;
    std::vector<TXUnit> m_currencyUnits;
    std::vector<std::unique_ptr<THolder>> m_holders;
    TIcpContextList m_namedContexts;
    QList<TXContext*> m_contextLijst;
    int32_t m_nodeTeller = 0;
};

// The document text of the output lines: each line followed by CR LF, the
// whole trimmed, so nothing follows the closing tag.
QString DocumentTekst(const QStringList& regels);
