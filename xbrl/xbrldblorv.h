#pragma once

// The duplicate-tuple check of an income-tax instance. The receiver refuses
// an instance in which two tuples of the same kind carry exactly the same
// content, so before a return is sent each person's instance is built as the
// send step builds it and searched for such tuples. Two tuples are duplicates
// when their complete XML (element names, context references and values of
// all their facts) is the same and their parents' text content is the same.
// Every duplicate becomes a blocking message; the build's own messages are
// passed along with their kinds.
//
// The check runs on the user-interface thread without handing control to
// the event loop: nothing may change the return or the shared row buffer
// while it runs.

#include "xbrl/xbrlmeldingen.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <functional>

struct TXbrlRecord;

class TXbrlDubbelCust {
public:
    TXbrlDubbelCust() = default;
    virtual ~TXbrlDubbelCust() = default;
    TXbrlDubbelCust(const TXbrlDubbelCust&) = delete;
    TXbrlDubbelCust& operator=(const TXbrlDubbelCust&) = delete;

    // Parses the text; on success keeps its document element as Document and
    // answers true. A text that does not parse answers false and is not kept.
    bool LaadXml(const QString& tekst);
    // Searches `document` for duplicate tuples of the tuple concepts among
    // the first `aantal` rows of `begrippen`: at most one message per
    // concept. True when the search ran to the end, false when OpVoortgang
    // stopped it (with the blocking message "Check op dubbele tuples is
    // gestopt.").
    bool ControleerDubbeleTuples(const QDomElement& document, const TXbrlRecord* begrippen, int aantal);

    QDomElement Document;
    // Each message with its kind: 0 blocks sending, 1 warns.
    TXbrlMeldingen Meldingen;
    // Progress: set stop to end the search; the total number of tuples to
    // look at and the number looked at so far. Not set in this program.
    std::function<void(bool& stop, int totaal, int gedaan)> OpVoortgang;

private:
    QDomDocument m_document;
};

class TXbrlDblORV : public TXbrlDubbelCust {
public:
    // Builds the person's instance (its messages land in Meldingen), parses
    // it and searches the tuple concepts of the concept table. True when the
    // instance was built, parsed and searched to the end; an exception of
    // the build passes on.
    bool Controleer(int persoon);
};

// The number of rows of the concept table searched by Controleer: the
// concepts 2001 to 3210, which hold every tuple concept.
inline constexpr int AantalDubbelBegrippen = 1210;
