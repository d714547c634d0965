// Record messages ("<u10>", "<s10>") described for tests in a short form:
// "kilpailija <action> <class code> <bib>: <field numbers>" and
// "sarja <action> <class code>: <field numbers>", fields in message order.
#pragma once
#include <string>
#include <vector>

// An insert is described without its fields (they follow the XML field
// selection). Any other text comes back as it is; a missing search element
// shows as "-".
std::string Kuvaa_Tietuesanoma(const std::string& sanoma);
std::vector<std::string> Kuvaa_Tietuesanomat(const std::vector<std::string>& sanomat);
// The value text of the first element with the tag (exact case), as it is
// on the wire; "?" when there is none.
std::string Tietuesanoman_Arvo(const std::string& sanoma, const std::string& tagi);
// The class's code without trailing blanks, as record messages carry it.
std::string Sarjan_Tunnus(int sarja);
// The described update of the competitor's fields ("97 98"), keyed by the
// class and bib the record has now.
std::string Kuvattu_Muutos(int karsina, const std::string& kentat);
// The record messages queued for the other PCs so far, described; and the
// queue emptied (both under the queue's lock).
std::vector<std::string> Jonotetut_Tietuesanomat();
void Tyhjenna_Verkkojono();
