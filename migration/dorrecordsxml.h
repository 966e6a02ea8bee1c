#pragma once

// The client records of migrated returns in the XML form of the sibling
// client program: person clients with address and contact data, the
// extension rows of 2021 and the computed assessments of 2021. Text values
// lose their accents; the file is ISO-8859-1.

#include "foundation/xmlbasis.h"

#include <QList>
#include <QString>

class TDorRecordsXML : public TXMLstrings {
public:
    TDorRecordsXML();
    QString KlantIDLijst;  // comma-separated client IDs
    qint32 KlantID = 0;    // the client being written

protected:
    void VulInhoud() override;

private:
    void SchrijfTekst(const QString& naam, const QString& waarde);
    void SchrijfKlanten(const QList<qint64>& klanten);
    void SchrijfUitstel(const QList<qint64>& klanten);
    void SchrijfFiscaleKaart(const QList<qint64>& klanten);
};

// Builds the document for the clients and saves it; true when it was made.
bool MaakDorRecordsXML(const QString& klantIDLijst, const QString& bestandsnaam);

// Date-time text "dd-mm-yyyy hh:mm:ss" (empty below 0.1), and of a stored "ddmmyyyy" date.
QString DatumTijdTekst(TDatumTijd x);
QString DatumTekstNaarDatumTijd(const QString& datum);
