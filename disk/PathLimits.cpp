// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathLimits.h"

#include "OutputTarget.h"
#include "StagingNames.h"

#include <algorithm>
#include <climits>

QString PathLengthRefusal(const QString& shown, const QByteArray& nativePath)
{
    for (qsizetype start = 0; start <= nativePath.size();) {
        qsizetype end = nativePath.indexOf('/', start);
        if (end < 0)
            end = nativePath.size();
        if (end - start > NAME_MAX)
            return QStringLiteral(
                       "cannot write '%1': a name in it is too long (%2 bytes; this system takes at most %3)")
                .arg(shown)
                .arg(end - start)
                .arg(NAME_MAX);
        start = end + 1;
    }
    // The longest the path may be: what the system takes, less what the
    // temporary name beside the file adds to the file's own name.
    const qsizetype name = nativePath.size() - nativePath.lastIndexOf('/') - 1;
    const qsizetype longest = PATH_MAX - 1 - std::max<qsizetype>(0, LongestStagingName - name);
    if (nativePath.size() > longest)
        return QStringLiteral("cannot write '%1': the path is too long (%2 bytes; at most %3 fit here)")
            .arg(shown)
            .arg(nativePath.size())
            .arg(longest);
    return {};
}
