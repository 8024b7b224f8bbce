# scripts/package builds twice: with TEGARU_PORTABLE the portable archive
# tegaru-copy-VERSION-Linux.tar.gz, without it the Debian package tegaru-copy_VERSION_ARCH.deb.
if(TEGARU_PORTABLE)
    set(CPACK_GENERATOR TGZ)
else()
    set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGE_NAME tegaru-copy)
set(CPACK_PACKAGE_VENDOR "tegaru-copy developers")
set(CPACK_PACKAGE_CONTACT "tegaru-copy developers <${TEGARU_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Always-on-top copy pad for one person's contact details")
# Shown by the generators that ask the user to accept a licence; the archive and the package carry it
# themselves (resources/CMakeLists.txt).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

if(NOT TEGARU_PORTABLE)
    # The package installs into /usr. The desktop entry takes its Exec= path from the install
    # prefix, so the prefix must be /usr itself and the staging folder DESTDIR.
    set(CPACK_SET_DESTDIR ON)
    set(CPACK_INSTALL_PREFIX /usr)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TEGARU_HOMEPAGE_URL})
# CPack puts the summary first and indents these lines itself, but leaves their length to us.
set(CPACK_PACKAGE_DESCRIPTION "A small window that stays on top of every other window and keeps one person's
contact details: name, its readings in hiragana and katakana, postal code,
prefecture, address, telephone, fax and two e-mail addresses. One click puts a
value, or a fixed combination such as the whole address, on the clipboard,
ready to paste into a web form.

The values are kept in Setting.ini in Shift-JIS, so that a file of the Windows
version keeps loading.")
# The libraries it links come from dpkg-shlibdeps. What it loads or opens by name comes here: the X11
# platform plugin of Qt, Qt's own texts in Japanese and the fonts that stand in for the Windows faces of
# the layout.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(TEGARU_DEB_DEPENDS qt6-qpa-plugins qt6-translations-l10n
    fonts-ipafont-gothic fonts-motoya-l-maruberi fonts-liberation)
# The postal code dictionary that fills in the address.
set(TEGARU_DEB_RECOMMENDS skkdic-extra)
list(JOIN TEGARU_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN TEGARU_DEB_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

include(CPack)
