#pragma once

// The communication module's storage area on a fresh installation.
//
// The module is a program of its own that is not installed with this one.
// Until an office sets its storage areas, no folder for send files is known
// and making send files would stop at "Zendvalk is niet gevonden". On first
// use the module's layer therefore sets up a storage area of its own in the
// user data folder ("Zendvalk/"), in the module's classic folder layout:
// the outgoing folder, the status lists, the send reports and the incoming
// folder, with the module's settings file in its program folder. The send
// files the program makes then wait there, in the waiting list, until a
// module picks them up. Since no module program is present, the option that
// this program starts the module is switched off.
//
// Nothing is changed once any storage area is set: in the local or
// all-users settings, in the central settings file, or by the module's own
// settings file in the standard place.

#include <QString>

// The folder of the standard storage area, with a trailing "/".
QString StandaardOpslaggebied();

// Sets up the standard storage area when none is set; true when it did so.
// A failure leaves the settings as they were and gives the reason in `fout`.
bool RichtStandaardOpslaggebiedIn(const QString& programmaSectie, QString& fout);
