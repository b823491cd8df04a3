# SPDX-License-Identifier: GPL-3.0-or-later
# Reads CHANGELOG.md, the one record of Starloom's releases, and writes what
# is made from it. Each release there is a heading "## VERSION - YYYY-MM-DD",
# a paragraph that sums it up, and its lists of changes under "### ..."
# headings; an "## Unreleased" section is no release and is left out.
#
#   awk -v what=latest    -f Releases.awk CHANGELOG.md   # "VERSION DATE" of the newest
#   awk -v what=debian -v maintainer="Name <address>" -f Releases.awk CHANGELOG.md
#                                                        # debian/changelog
#   awk -v what=appstream -f Releases.awk CHANGELOG.md   # the <release> elements
#
# A heading of any other form stops it with a message and status 1.

function fail(message) {
    print "CHANGELOG.md:" FNR ": " message > "/dev/stderr"
    failed = 1
    exit 1
}

# The day of the week of a date (Sakamoto's method), as RFC 5322 names it.
function weekday(year, month, day,    offsets, names) {
    split("0 3 2 5 0 3 5 1 4 6 2 4", offsets, " ")
    split("Sun Mon Tue Wed Thu Fri Sat", names, " ")
    if (month < 3)
        year -= 1
    return names[(year + int(year / 4) - int(year / 100) + int(year / 400) + offsets[month] + day) % 7 + 1]
}

function rfc5322(date,    parts, months) {
    split(date, parts, "-")
    split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
    return weekday(parts[1] + 0, parts[2] + 0, parts[3] + 0) ", " parts[3] " " months[parts[2] + 0] " " parts[1] \
        " 00:00:00 +0000"
}

function xml(text) {
    gsub(/&/, "\\&amp;", text)
    gsub(/</, "\\&lt;", text)
    gsub(/>/, "\\&gt;", text)
    return text
}

# Ends the release being read: its Debian entry's sign-off line, or its
# AppStream element with the summary as its description.
function finish_release() {
    if (version == "")
        return
    if (what == "debian")
        printf "\n -- %s  %s\n", maintainer, rfc5322(date)
    else if (what == "appstream") {
        if (summary == "")
            fail("the release " version " has no summary paragraph")
        printf "    <release version=\"%s\" date=\"%s\">\n", version, date
        printf "      <description>\n        <p>%s</p>\n      </description>\n    </release>\n", xml(summary)
    }
    version = ""
}

BEGIN {
    if (what != "latest" && what != "debian" && what != "appstream") {
        print "Releases.awk: what must be latest, debian or appstream" > "/dev/stderr"
        failed = 1
        exit 1
    }
    if (what == "debian" && maintainer !~ /^[^<]+ <[^>]+>$/) {
        print "Releases.awk: the maintainer must be \"Name <address>\"" > "/dev/stderr"
        failed = 1
        exit 1
    }
}

/^## / {
    finish_release()
    if ($0 == "## Unreleased") {
        skipping = 1
        next
    }
    if ($0 !~ /^## [0-9][0-9A-Za-z.+~]* - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)
        fail("a release heading is \"## VERSION - YYYY-MM-DD\" or \"## Unreleased\": " $0)
    skipping = 0
    version = $2
    date = $4
    releases += 1
    if (what == "latest") {
        print version, date
        exit 0
    }
    if (what == "debian") {
        if (releases > 1)
            print ""
        printf "starloom (%s) unstable; urgency=medium\n\n", version
    }
    summary = ""
    in_summary = 1
    first_line = 1
    next
}

skipping || version == "" { next }

/^### / {
    in_summary = 0
    if (what == "debian")
        printf "\n  %s:\n", substr($0, 5)
    next
}

/^$/ {
    if (in_summary && summary != "")
        in_summary = 0
    next
}

in_summary {
    summary = summary == "" ? $0 : summary " " $0
    if (what == "debian")
        print (first_line ? "  * " : "    ") $0
    first_line = 0
    next
}

# The lists of changes: their items become the entry's items, continuation
# lines indented under them.
what == "debian" {
    if (/^- /)
        print "  * " substr($0, 3)
    else if (/^  /)
        print "    " substr($0, 3)
    else
        fail("a line in a list of changes that is neither an item nor its continuation: " $0)
}

END {
    if (failed)
        exit 1
    finish_release()
    if (releases == 0) {
        print "CHANGELOG.md: no release" > "/dev/stderr"
        exit 1
    }
}
