// SPDX-License-Identifier: GPL-3.0-or-later
// Starts as the Windows program does, linked with the window and so with the
// program's qt.conf, and names each folder Qt would take plug-ins, libraries
// or files of its own from that is not the program's; exits with 1 if there
// is one. Run by qt_paths_test.sh, with such folders planted.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>
#include <utility>

namespace {

// Whether the folder `path` lies in the program's folder.
bool inProgramFolder(const QString &path)
{
    const QString relative = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(path);
    return !path.isEmpty() && !QDir::isAbsolutePath(relative) && relative != QLatin1String("..")
           && !relative.startsWith(QLatin1String("../"));
}

// Every folder QLibraryInfo names on Windows (settings live in the registry),
// with what Qt takes from it.
const std::pair<QLibraryInfo::LibraryPath, const char *> kQtFolders[] = {
        {QLibraryInfo::PrefixPath, "prefix"},
        {QLibraryInfo::DocumentationPath, "documentation"},
        {QLibraryInfo::HeadersPath, "headers"},
        {QLibraryInfo::LibrariesPath, "libraries (and the fonts of Qt's own font database)"},
        {QLibraryInfo::LibraryExecutablesPath, "library executables"},
        {QLibraryInfo::BinariesPath, "binaries"},
        {QLibraryInfo::PluginsPath, "plug-ins"},
        {QLibraryInfo::QmlImportsPath, "QML imports"},
        {QLibraryInfo::ArchDataPath, "architecture-dependent data"},
        {QLibraryInfo::DataPath, "data (logging rules)"},
        {QLibraryInfo::TranslationsPath, "translations"},
        {QLibraryInfo::ExamplesPath, "examples"},
        {QLibraryInfo::TestsPath, "tests"},
};

} // namespace

int main(int argc, char *argv[])
{
    const QApplication app(argc, argv);
    int outside = 0;
    const auto check = [&outside](const char *what, const QString &folder) {
        const bool own = inProgramFolder(folder);
        outside += own ? 0 : 1;
        std::fprintf(stderr, "%s %s: %s\n", own ? "own" : "OUTSIDE", what,
                     qUtf8Printable(QDir::toNativeSeparators(folder)));
    };
    for (const QString &folder : QCoreApplication::libraryPaths())
        check("plug-in folder", folder);
    for (const auto &[kind, what] : kQtFolders)
        check(what, QLibraryInfo::path(kind));
    std::fprintf(stderr, "%d folders outside the program's folder %s\n", outside,
                 qUtf8Printable(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
    return outside == 0 ? 0 : 1;
}
