# One location's curves over game time, from the balance report's samples (see balance-report.sh).
set terminal pngcairo size 1000,900 font "DejaVu Sans,11"
set output png
set datafile separator ","
set key autotitle columnhead left top
set multiplot layout 3,1 title location." — the balance bot's play"
set xlabel "game time (minutes)"
set grid
set logscale y
set ylabel "coins"
plot data using ($2/60):3 with lines lw 2 lc rgb "#d9a400" title "coins", \
     data using ($2/60):($8 > 0 ? $3 : 1/0) with points pt 7 ps 0.5 lc rgb "#7a3e00" title "purchase"
set ylabel "coins per second"
plot data using ($2/60):4 with lines lw 2 lc rgb "#2b8a3e" title "income per second", \
     data using ($2/60):($8 > 0 ? $4 : 1/0) with points pt 7 ps 0.5 lc rgb "#0b4f1c" title "purchase"
unset logscale y
set ylabel "subscribers"
plot data using ($2/60):6 with lines lw 2 lc rgb "#1c6dd0" title "subscribers", \
     data using ($2/60):7 with lines dt 2 lw 2 lc rgb "#c92a2a" title "goal", \
     data using ($2/60):($8 > 0 ? $6 : 1/0) with points pt 7 ps 0.5 lc rgb "#0b2f6b" title "purchase"
unset multiplot
