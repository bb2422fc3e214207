# What the packages hold, and how CPack makes them: the dealer's server (varlenta-server with
# varlenta-call, a systemd service and its settings) and the desktop client (varlenta-b2b), each a
# Debian package (scripts/package.sh builds them and the workstation setup).
include(GNUInstallDirs)

set(VARLENTA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The server.
install(TARGETS varlenta-server varlenta-call RUNTIME DESTINATION bin COMPONENT server)
install(PROGRAMS ${VARLENTA_PACKAGING_DIR}/server/varlenta-admin DESTINATION bin COMPONENT server)
install(PROGRAMS ${VARLENTA_PACKAGING_DIR}/server/varlenta-server-start
    DESTINATION libexec/varlenta COMPONENT server)
install(FILES ${VARLENTA_PACKAGING_DIR}/server/varlenta-server.service
    DESTINATION /lib/systemd/system COMPONENT server)
install(FILES ${VARLENTA_PACKAGING_DIR}/server/varlenta-server.conf
    DESTINATION /etc/varlenta COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/docs/operations.md ${PROJECT_SOURCE_DIR}/docs/varlenta-call.md
    DESTINATION share/doc/varlenta-server COMPONENT server)

# The client: the program with its browser module in a folder of its own (the module is looked
# for beside the program), started through /usr/bin.
install(TARGETS varlenta-b2b RUNTIME DESTINATION lib/varlenta-b2b COMPONENT client)
if(TARGET varlenta_browser)
    install(TARGETS varlenta_browser LIBRARY DESTINATION lib/varlenta-b2b COMPONENT client)
endif()
set(client_link ${PROJECT_BINARY_DIR}/packaging/varlenta-b2b)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK ../lib/varlenta-b2b/varlenta-b2b ${client_link} SYMBOLIC)
install(FILES ${client_link} DESTINATION bin COMPONENT client)
install(FILES ${VARLENTA_PACKAGING_DIR}/client/varlenta-b2b.desktop
    DESTINATION share/applications COMPONENT client)
install(FILES ${VARLENTA_PACKAGING_DIR}/client/varlenta-b2b.svg
    DESTINATION share/icons/hicolor/scalable/apps COMPONENT client)

# Manual pages, compressed as Debian keeps them.
foreach(page varlenta-server varlenta-admin varlenta-call varlenta-b2b)
    set(man ${PROJECT_BINARY_DIR}/packaging/man/${page}.1)
    configure_file(${VARLENTA_PACKAGING_DIR}/man/${page}.1 ${man} COPYONLY)
    execute_process(COMMAND gzip -9nf ${man})
    if(page STREQUAL "varlenta-b2b")
        install(FILES ${man}.gz DESTINATION share/man/man1 COMPONENT client)
    else()
        install(FILES ${man}.gz DESTINATION share/man/man1 COMPONENT server)
    endif()
endforeach()

# Debian's changelog and copyright for each package.
set(CPACK_PACKAGE_CONTACT "Varlenta B2B <destek@varlenta.example>")
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(version ${VARLENTA_PROGRAM_VERSION}.${PROJECT_VERSION_MINOR})
foreach(package varlenta-server varlenta-b2b)
    if(package STREQUAL "varlenta-server")
        set(component server)
    else()
        set(component client)
    endif()
    set(doc ${PROJECT_BINARY_DIR}/packaging/doc/${package})
    file(MAKE_DIRECTORY ${doc})
    configure_file(${VARLENTA_PACKAGING_DIR}/changelog.in ${doc}/changelog @ONLY)
    execute_process(COMMAND gzip -9nf ${doc}/changelog)
    install(FILES ${doc}/changelog.gz ${VARLENTA_PACKAGING_DIR}/copyright
        DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varlenta)
set(CPACK_PACKAGE_VENDOR "Varlenta B2B")
set(CPACK_PACKAGE_VERSION ${version})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL server client)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME varlenta-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS
    "adduser, libqt6sql6-sqlite, libqt6sql6-psql, fonts-dejavu-core")
set(CPACK_DEBIAN_SERVER_DESCRIPTION "Varlenta B2B application server
The dealer's server of the Varlenta B2B ordering service: it answers the
desktop clients of customers and sales representatives from a SQLite or
PostgreSQL database. Runs as the systemd service varlenta-server with its
settings in /etc/varlenta and its data in /var/lib/varlenta; varlenta-admin
manages users, computers and the client version, and varlenta-call calls
the server from the command line.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${VARLENTA_PACKAGING_DIR}/server/postinst ${VARLENTA_PACKAGING_DIR}/server/prerm
    ${VARLENTA_PACKAGING_DIR}/server/postrm ${VARLENTA_PACKAGING_DIR}/server/conffiles)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME varlenta-b2b)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_CLIENT_DESCRIPTION "Varlenta B2B ordering client
The desktop program of the Varlenta B2B service, for customers and sales
representatives of a spare-parts dealer: stock search, basket and orders,
balances and statements. Installed for all users of the machine; single
users install VarlentaSetup.exe into their own folders instead.")

include(CPack)
