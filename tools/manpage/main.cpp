// Writes the manual page, gloamdeck.6, from the flag table --help prints, so the two cannot
// drift; the date is the newest release's in the AppStream file, so a rebuild changes nothing.
#include "engine/platform/CommandLine.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Text for a troff line: backslashes shown as such, dashes as minus signs (so flags can be
// searched for and pasted), and no line starting with a control character.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Each input character is handled once, so the backslashes added here are not escaped
        // again: "--lang" becomes "\-\-lang".
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // \& prints nothing but stops troff from reading a leading dot or quote as a request. Only the
    // start of the whole text is checked, so callers must pass a single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::string newestReleaseDate(const char* metainfo) {
    pugi::xml_document doc;
    if (!doc.load_file(metainfo)) {
        std::fprintf(stderr, "manpage: cannot read %s\n", metainfo);
        return "";
    }
    // child() gives the first match, so the AppStream file must list its newest release first. A
    // missing element or attribute yields an empty string, the same result as an unreadable file.
    return doc.child("component").child("releases").child("release").attribute("date").value();
}

// The fixed passages carry their troff escapes by hand, while text from the flag table goes
// through roff.
std::string page(const std::string& version, const std::string& date) {
    std::string p;
    p += ".TH GLOAMDECK 6 \"" + date + "\" \"Gloamdeck " + version + "\" \"Games\"\n";
    p += ".SH NAME\n"
         "gloamdeck \\- patience card game of 600 levels\n"
         ".SH SYNOPSIS\n"
         ".B gloamdeck\n"
         ".RI [ options ]\n"
         ".SH DESCRIPTION\n"
         "Clear the table by playing uncovered cards one above or below the foundation card\n"
         "(Ace and King are neighbours), draw from the deck when nothing fits, build combos,\n"
         "break ice, snow, rock and ivy, collect sword cards, and earn gold and stars across\n"
         "600 levels in six chapters.\n"
         "The mouse is the finger; Escape goes back.\n"
         ".SH OPTIONS\n"
         "A flag's value may follow it or be joined to it with an equals sign\n"
         "(\\fB\\-\\-tour=shots\\fR).\n";
    for (const engine::CommandLineFlag& flag : engine::commandLineFlags()) {
        p += ".TP\n";
        if (flag.argument.empty()) {
            p += ".B " + roff(flag.name) + "\n";
        } else {
            // .BI sets its arguments in bold and italic by turns with no gap between them, so the
            // space inside the first pair of quotes is what separates flag and argument.
            p += ".BI \"" + roff(flag.name) + " \" \"" + roff(flag.argument) + "\"\n";
        }
        std::string help(flag.help);
        // Only ASCII lower case is raised: 's' is 115, and 115 - 97 + 65 gives 83, 'S'. Any other
        // first character stays as it is.
        if (!help.empty() && help[0] >= 'a' && help[0] <= 'z') {
            help[0] = char(help[0] - 'a' + 'A');
        }
        // The full stop is added here, so help texts in the table should end without one.
        p += roff(help) + ".\n";
    }
    // From here on nothing comes from the flag table; a change to folders, variables or exit
    // statuses has to be repeated here by hand.
    p += ".SH ENVIRONMENT\n"
         ".TP\n"
         ".B GLOAMDECK_ASSETS\n"
         "A folder searched for the game's content after \\fB\\-\\-assets\\fR and before the\n"
         "installed content.\n"
         ".TP\n"
         ".B XDG_DATA_HOME\n"
         "Where the profile folder is kept (default \\fI~/.local/share\\fR).\n"
         ".TP\n"
         ".BR LANGUAGE \", \" LC_ALL \", \" LC_MESSAGES \", \" LANG\n"
         "The desktop's language, read in this order when \\fB\\-\\-lang\\fR is not given.\n"
         ".SH FILES\n"
         ".TP\n"
         ".I $XDG_DATA_HOME/gloamdeck/profile.db\n"
         "The player's profile: progress, gold, stars and settings.\n"
         ".TP\n"
         ".I /usr/share/games/gloamdeck/assets\n"
         "The game's pictures, sounds, fonts and levels, as the package installs them.\n"
         ".SH EXIT STATUS\n"
         "0 when the game ends normally and, with \\fB\\-\\-autoplay\\fR, when every level it\n"
         "played was won; 2 when a flag is not understood; another status on any other failure.\n";
    return p;
}

} // namespace

int main(int argc, char** argv) {
    const char* out = nullptr;
    const char* metainfo = nullptr;
    std::string version;
    // Arguments are read as flag and value pairs, and the bound keeps argv[i + 1] inside the
    // array. A pair with an unknown flag is passed over.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out")) {
            out = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--metainfo")) {
            metainfo = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--version")) {
            version = argv[i + 1];
        }
    }
    // The program name plus whole pairs makes argc odd, 7 for all three flags, so an even count
    // means a flag lacks its value.
    if (!out || !metainfo || version.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: manpage --out FILE --metainfo FILE --version X.Y.Z\n");
        return 2;
    }
    // The date is fetched before the output is opened, because opening truncates: a failure here
    // leaves an existing page untouched.
    std::string date = newestReleaseDate(metainfo);
    if (date.empty()) {
        return 1;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << page(version, date);
    // Closing flushes the buffer and records any failure in the stream, so the one test after it
    // covers opening, writing and flushing.
    file.close();
    if (!file) {
        std::fprintf(stderr, "manpage: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
