/*
 * Translates the English text of the server client into Dutch messages that name a cause and a
 * remedy. The cause is found by looking for known fragments without regard to case, and the first
 * test that matches decides, so the order of the tests matters. The other functions build one
 * fixed message each, some with a login or table name filled in. Messages that need the
 * administrator end with the shared reference to the README.
 */
#include "database/serverfouten.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// One fragment found is enough; an empty list answers false.
bool BevatEen(const QString& tekst, const QStringList& stukken)
{
    for (const QString& s : stukken)
        if (tekst.contains(s, Qt::CaseInsensitive))
            return true;
    return false;
}

// Shared by the failed connect and the connection lost during work. It ends with a full stop, so a
// further sentence can follow.
QString Onbereikbaar()
{
    return QStringLiteral("De databaseserver is niet bereikbaar of de verbinding is verbroken. Controleer of de "
                          "server draait en of deze werkplek hem over het netwerk kan bereiken (DataSource in het "
                          "instellingenbestand), en probeer het opnieuw.");
}

}  // namespace

QString ServerHandleidingVerwijzing()
{
    // A clause without capital or full stop: the callers put it after a semicolon and close the
    // sentence themselves.
    return QStringLiteral("zie in de README de paragraaf \"An office on the PostgreSQL server\"");
}

QString VerbindingsOorzaak(const QString& driverTekst)
{
    const QString& t = driverTekst;
    // The SSL causes first: their texts also name the server.
    if (BevatEen(t, {QStringLiteral("server does not support SSL")}))
        return QStringLiteral("De databaseserver biedt geen SSL aan, maar deze werkplek vraagt een versleutelde "
                              "verbinding (SslMode, standaard verify-full). Laat de beheerder SSL op de server "
                              "aanzetten; ") +
               ServerHandleidingVerwijzing() + QLatin1Char('.');
    // Stands before the test for a missing database, because a text about a root certificate file
    // that "does not exist" belongs here.
    if (BevatEen(t, {QStringLiteral("certificate"), QStringLiteral("does not match host name"),
                     QStringLiteral("SSL error"), QStringLiteral("sslrootcert")}))
        return QStringLiteral("Het SSL-certificaat van de databaseserver kon niet worden gecontroleerd. Zet het "
                              "basiscertificaat van de server (root.crt) in ~/.postgresql/root.crt of noem het in het "
                              "instellingenbestand met SslRootCert, en gebruik in DataSource de servernaam die in het "
                              "certificaat staat; ") +
               ServerHandleidingVerwijzing() + QLatin1Char('.');
    // The last fragment also catches methods other than a password, such as "Ident authentication
    // failed for user".
    if (BevatEen(t, {QStringLiteral("password authentication failed"), QStringLiteral("no password supplied"),
                     QStringLiteral("authentication failed for user")}))
        return QStringLiteral("De gebruikersnaam of het wachtwoord is onjuist.");
    if (BevatEen(t, {QStringLiteral("no pg_hba.conf entry")}))
        return QStringLiteral("De databaseserver laat deze gebruiker niet toe vanaf deze werkplek (pg_hba.conf); "
                              "vraag de beheerder.");
    // The name stands between the two fragments, as in: database "kantoor" does not exist. Hence
    // two separate searches. The text: role "jan" does not exist, lacks the first fragment and is
    // not taken for a missing database.
    if (t.contains(QStringLiteral("database"), Qt::CaseInsensitive) &&
        t.contains(QStringLiteral("does not exist"), Qt::CaseInsensitive))
        return QStringLiteral("De database bestaat niet op de server. De beheerder maakt haar met "
                              "\"ib2021 --maak-database <instellingenbestand>\"; ") +
               ServerHandleidingVerwijzing() + QLatin1Char('.');
    // The broad fragments come last, since "could not connect" may precede a more exact cause in
    // the same text. "SSL SYSCALL error: EOF detected" arrives here because it does not contain
    // "SSL error" as one piece.
    if (BevatEen(t, {QStringLiteral("Connection refused"), QStringLiteral("could not connect"),
                     QStringLiteral("could not translate host name"), QStringLiteral("timeout expired"),
                     QStringLiteral("No route to host"), QStringLiteral("Network is unreachable"),
                     QStringLiteral("server closed the connection"), QStringLiteral("SSL SYSCALL"),
                     QStringLiteral("EOF detected"), QStringLiteral("the database system is"),
                     QStringLiteral("no connection to the server"), QStringLiteral("Connection reset"),
                     QStringLiteral("terminating connection")}))
        return Onbereikbaar();
    // Empty tells the caller that no cause was recognised.
    return {};
}

QString VerbindingVerbrokenMelding()
{
    return Onbereikbaar() + QStringLiteral(" Wat niet is opgeslagen, blijft in het programma staan.");
}

QString GeenQxUserMelding(const QString& login)
{
    // The login appears twice, the second time inside a ready statement: for jan it reads GRANT
    // qx_user TO jan.
    return QStringLiteral("De gebruiker ") + login +
           QStringLiteral(" is geen lid van de rol qx_user; vraag de beheerder hem lid te maken (GRANT qx_user TO ") + login +
           QStringLiteral(") en hem een documentgroep te geven; ") + ServerHandleidingVerwijzing() + QLatin1Char('.');
}

QString GeenDocumentgroepenMelding()
{
    return QStringLiteral("Geen opslagtabellen gevonden in beveiligde database.\n\r"
                          "De beheerder maakt de eerste documentgroep met \"ib2021 --maak-database "
                          "<instellingenbestand>\";\n\r") +
           ServerHandleidingVerwijzing() + QLatin1Char('.');
}

QString GeenRechtenMelding(const QString& serverTekst)
{
    // Accepts both wordings of the server, "table" and "relation", with or without a quote before
    // the name. From "permission denied for table dossier" it captures dossier; a refusal on a
    // schema does not match.
    static const QRegularExpression tabel(QStringLiteral("permission denied for (?:table|relation) \"?([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch gevonden = tabel.match(serverTekst);
    // The part in brackets, such as " (tabel dossier)", is left out when no table name was found.
    return QStringLiteral("Uw login heeft in de database geen recht op deze handeling") +
           (gevonden.hasMatch() ? QStringLiteral(" (tabel ") + gevonden.captured(1) + QLatin1Char(')') : QString()) +
           QStringLiteral(". Vraag de beheerder u lid te maken van de rollen qx_user, qx_dorop en uw documentgroep, of het "
                          "programma eenmaal te starten met zijn eigen login (de eigenaar van de database), waarmee de "
                          "rechten op de tabellen worden hersteld; ") +
           ServerHandleidingVerwijzing() + QLatin1Char('.');
}
