# cmake -DPARTS=list -DPACKAGE=file -DTABLE=file.cpp -P make_package.cmake
# Concatenates the files named in PARTS (lines "name|place|mode|file") into PACKAGE and writes
# the table of their names, places, sizes and modes as the installer's ReleaseParts().
file(STRINGS ${PARTS} lines)
set(files)
set(rows)
foreach(line IN LISTS lines)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 place)
  list(GET fields 2 mode)
  list(GET fields 3 path)
  file(SIZE "${path}" size)
  list(APPEND files "${path}")
  string(APPEND rows "        {\"${name}\", PartPlace::${place}, ${size}u, ${mode}},\n")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${files} OUTPUT_FILE ${PACKAGE}.part
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not write ${PACKAGE}")
endif()
file(RENAME ${PACKAGE}.part ${PACKAGE})
file(WRITE ${TABLE}.part "// Generated with BrxInst.bxp by make_package.cmake: the parts in package order.
#include \"setup/install/package.h\"

namespace brx::setup {

const std::vector<PackagePart>& ReleaseParts() {
    static const std::vector<PackagePart> parts{
${rows}    };
    return parts;
}

}  // namespace brx::setup
")
# Unchanged sizes leave the table alone, so the installer is not rebuilt for nothing.
file(COPY_FILE ${TABLE}.part ${TABLE} ONLY_IF_DIFFERENT)
file(REMOVE ${TABLE}.part)
