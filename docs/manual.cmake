# The manual's forms, each made at build time from its one source, docs/manual.md, by pandoc with
# docs/manual.lua: the manual page, the window's help and what --help prints.
find_program(PANDOC pandoc REQUIRED)
find_program(PERL perl REQUIRED)
set(MANUAL_SOURCE ${CMAKE_CURRENT_LIST_DIR}/manual.md)
set(MANUAL_FILTER ${CMAKE_CURRENT_LIST_DIR}/manual.lua)
set(MANUAL_PANDOC ${PANDOC} --from=markdown-smart --columns=79 --lua-filter=${MANUAL_FILTER})

# Writes the manual as pandoc's FORMAT to OUTPUT, through TEMPLATE if one is given.
function(add_manual_form output format)
    cmake_parse_arguments(PARSE_ARGV 2 form "" TEMPLATE "")
    set(template)
    if(form_TEMPLATE)
        set(template --standalone --template=${form_TEMPLATE})
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${MANUAL_PANDOC} --to=${format} ${template} --output=${output} ${MANUAL_SOURCE}
        DEPENDS ${MANUAL_SOURCE} ${MANUAL_FILTER} ${form_TEMPLATE} VERBATIM)
endfunction()

# The manual page, its text as UTF-8 rather than pandoc's escapes, which lexgrog, and so the
# whatis database, cannot read.
function(add_manual_page output version)
    add_custom_command(OUTPUT ${output}
        COMMAND ${MANUAL_PANDOC} --to=man --standalone "--metadata=footer=map-colouring ${version}"
                --output=${output} ${MANUAL_SOURCE}
        COMMAND ${PERL} -CSD -i -pe "s/\\\\\\[u([0-9A-F]{4})\\]/chr hex $1/ge" ${output}
        DEPENDS ${MANUAL_SOURCE} ${MANUAL_FILTER} VERBATIM)
endfunction()
