# median [FILE COLUMN]: the median of one column of FILE, or of the numbers on
# standard input, one a line. Sourced by the bench scripts.
median() {
    if [ $# -gt 0 ]; then
        awk -v c="$2" '{ print $c }' "$1"
    else
        cat
    fi | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
