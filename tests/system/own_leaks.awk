# Prints the definite losses of a memcheck log (valgrind's "==PID== " prefixes removed) that our
# own code allocated, each record followed by an empty line.
#
# A loss is ours when its allocating frame is ours: the first frame above the allocator itself,
# where the allocator is memcheck's malloc and operator new, the C library's string duplicators and
# the C++ standard library (its headers and its shared object), which allocate on their caller's
# behalf. A loss that a library allocated is the library's, even when our code lies deeper in its
# stack: fontconfig parsing its configuration while our layout loads is fontconfig's loss.
#
# A frame is ours when it lies in our source folders, in our namespace or classes, or, without
# debug information, in the program's own file. The environment gives MOVENTA_SOURCE_DIR, the
# source tree, and MOVENTA_PROGRAM, the program's path.

function quote(text) {
    gsub(/[][\\.*^$(){}+?|]/, "\\\\&", text)
    return text
}

BEGIN {
    if (ENVIRON["MOVENTA_SOURCE_DIR"] == "" || ENVIRON["MOVENTA_PROGRAM"] == "") {
        print "own_leaks.awk: MOVENTA_SOURCE_DIR or MOVENTA_PROGRAM is not set" > "/dev/stderr"
        exit 2
    }
    own = "(" quote(ENVIRON["MOVENTA_SOURCE_DIR"]) "/(game|window)/|TfMoventa|moventa::|RunMoventa|" \
          "\\(in " quote(ENVIRON["MOVENTA_PROGRAM"]) "\\))"
}

function allocator(frame) {
    return frame ~ /vg_replace_malloc\.c|vgpreload_memcheck/ ||
           frame ~ /: (__)?(strdup|strndup|wcsdup)[ (]/ ||
           frame ~ /\/usr\/include\/c\+\+\// ||
           frame ~ /\(in [^)]*\/libstdc\+\+\.so[^)]*\)/
}

function report() {
    if (inside && allocating ~ own) {
        print record "\n"
    }
    inside = 0
}

/are definitely lost in loss record/ {
    report()
    record = $0
    inside = 1
    allocating = ""
    next
}

inside && /^$/ {
    report()
    next
}

inside {
    record = record "\n" $0
    if (allocating == "" && $0 ~ /^ *(at|by) 0x/ && !allocator($0)) {
        allocating = $0
    }
}

END {
    report()
}
