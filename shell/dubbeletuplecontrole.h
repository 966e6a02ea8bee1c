#pragma once

// The pre-send check's rule on duplicate tuples: before a person's return is
// sent electronically, his instance is built and searched for tuples the
// receiver would refuse as duplicates. Registered at start-up in the
// check's per-person group.

class TAangifteControle;

// Only when the check runs for sending and the person's medium is filed
// electronically: when the search could not run, an information warning
// "XBRL dubbel controle is uitgeschakeld"; then every message of the build
// and the search as a warning of the person, a blocking message (kind 0)
// as kind 9, a warning (kind 1) as kind 8. An exception of the build
// passes to the check.
void ControleerDubbeleTuples(TAangifteControle& controle, int persoon);
