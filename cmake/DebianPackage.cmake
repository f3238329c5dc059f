# Run by CPack on the staged tree of the Debian package, before it packs it: what Debian's policy
# asks of a game's package beyond the install rules. The executable moves to /usr/games, loses
# the compiler's .comment and .note sections as dh_strip would take them, the Debian changelog
# joins the copyright, and lintian learns which of its tags do not apply to this package.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
set(game ${usr}/games/moventa)

if(NOT CPACK_MOVENTA_BINDIR STREQUAL "games")
    file(MAKE_DIRECTORY ${usr}/games)
    file(RENAME ${usr}/${CPACK_MOVENTA_BINDIR}/moventa ${game})
    file(GLOB left ${usr}/${CPACK_MOVENTA_BINDIR}/*)
    if(NOT left)
        file(REMOVE_RECURSE ${usr}/${CPACK_MOVENTA_BINDIR})
    endif()
endif()

execute_process(
    COMMAND ${CPACK_MOVENTA_STRIP} --remove-section=.comment --remove-section=.note ${game}
    COMMAND_ERROR_IS_FATAL ANY)

file(COPY ${CPACK_MOVENTA_DEBIAN_CHANGELOG} DESTINATION ${usr}/share/doc/moventa
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY ${CPACK_MOVENTA_LINTIAN_OVERRIDES} DESTINATION ${usr}/share/lintian/overrides
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RENAME ${usr}/share/lintian/overrides/moventa.lintian-overrides
     ${usr}/share/lintian/overrides/moventa)
