#!/usr/bin/perl
# The table folders of the work directory: each holds the pictures its TableResource.INI's
# switches make the lobby load, with sizes that agree with its frame counts; the INI places
# every chair of the folder's chair count inside the cell, no two chairs on one spot, and no
# name or ready mark under a figure the grid draws after it. Every game of the scenario has
# its folder. With --faults the check is run on broken copies of a folder instead, each of
# which it must refuse for its reason.
#
#   perl check_table_folders.pl --work <dir> --marks <foyer_room.art.rc> --scenario <ini>
#        [--faults] <folder>:<chairs> ...
use strict;
use warnings;
use File::Basename qw(basename dirname);
use File::Copy qw(copy);
use File::Temp qw(tempdir);
use Getopt::Long;
use lib dirname(__FILE__);
use TableArt qw(read_ini numbers picture_size fragment_files);

# What the grid draws with that no folder gives: the chair's hit box and the face
# control's seated figure.
use constant { CHAIR => 52, FIGURE_W => 76, FIGURE_H => 129 };

my ($work, $marks_rc, $scenario, $faults);
GetOptions('work=s' => \$work, 'marks=s' => \$marks_rc, 'scenario=s' => \$scenario, 'faults' => \$faults)
    && $work && $marks_rc && $scenario && @ARGV
    or die "usage: check_table_folders.pl --work DIR --marks RC --scenario INI [--faults] FOLDER:CHAIRS ...\n";
my %chairs = map { /^([^:]+):(\d+)$/ or die "not FOLDER:CHAIRS: $_\n"; ($1 => $2) } @ARGV;

# The lobby's marks drawn on a table: TABLE_READY, TABLE_LOCKER and the number's plaque.
my %mark;
{
    my $files = fragment_files($marks_rc);
    for my $name (qw(TABLE_READY TABLE_LOCKER TABLE_NUMBER_BK)) {
        my $entry = $files->{$name} or die "$marks_rc has no $name\n";
        my ($w, $h) = picture_size(dirname($marks_rc) . "/$entry->[1]");
        die "$name ($entry->[1]): $h\n" unless defined $w;
        $mark{$name} = [$w, $h];
    }
}

sub overlap {
    my ($a, $b) = @_;
    return $a->[0] < $b->[2] && $b->[0] < $a->[2] && $a->[1] < $b->[3] && $b->[1] < $a->[3];
}

sub check_folder {
    my ($dir, $chairs) = @_;
    my $name = basename($dir);
    my @e;
    my $ini = read_ini("$dir/TableResource.INI") or return ("$name: no TableResource.INI");
    push @e, map { "$name: no [$_] section" } grep { !$ini->{lc $_} } qw(Attribute Color Position);
    my ($attr, $pos) = ($ini->{attribute} // {}, $ini->{position} // {});

    # Switches are on only at exactly 1; anything but 0 or 1 is a mistake the lobby hides.
    my %default = (ShowUser => 1, ShowChair => 1, ShowTable => 1, ShowFocus => 1, ShowEnter => 0,
                   CustomUser => 0, ShowTableID => 1, RenderImage => 1);
    my %on;
    for my $key (sort keys %default) {
        my $value = $attr->{lc $key};
        push @e, "$name: $key=$value is neither 0 nor 1" if defined $value && $value !~ /^[01]$/;
        $on{$key} = defined $value ? $value eq '1' : $default{$key};
    }
    my %count;
    for ([TableItemCount => 2], [ChairItemCount => $chairs], [UserGenreCount => 1], [TableGenreCount => 1]) {
        my ($key, $default) = @$_;
        my $value = $attr->{lc $key};
        $count{$key} = defined $value ? (numbers($value))[0] // 0 : $default;
    }
    push @e, "$name: TableItemCount=$count{TableItemCount}: the grid draws table frames 0 to 3" if $count{TableItemCount} < 4;
    push @e, "$name: ChairItemCount=$count{ChairItemCount} in a folder for $chairs chairs" if $count{ChairItemCount} != $chairs;
    push @e, map { "$name: $_=0" } grep { !$count{$_} } qw(UserGenreCount TableGenreCount);

    # The pictures the lobby loads; a missing one fails the room's table load. Every folder
    # carries its ground (the lobby's own is only a fallback).
    my @need = ('Ground.bmp');
    push @need, 'Table.png' if $on{ShowTable};
    push @need, 'Chair.png' if $on{ShowTable} && $on{ShowChair};
    push @need, 'Enter.png' if $on{ShowEnter};
    push @need, 'CustomUser.png' if $on{CustomUser};
    push @need, 'WaitDistribute.bmp' if $name eq 'AvertCheatMode';
    my %size;
    for my $file (@need) {
        my ($w, $h) = picture_size("$dir/$file");
        if (!defined $w) { push @e, "$name: $file: $h"; next; }
        if (!$w || !$h) { push @e, "$name: $file is $w x $h"; next; }
        $size{$file} = [$w, $h];
    }
    my $table = $size{'Table.png'} or return @e;
    my ($tw, $th) = @$table;
    push @e, "$name: Table.png is $tw wide, not TableItemCount=$count{TableItemCount} frames"
        if $count{TableItemCount} && $tw % $count{TableItemCount};
    push @e, "$name: Table.png is $th high, not TableGenreCount=$count{TableGenreCount} rows"
        if $count{TableGenreCount} && $th % $count{TableGenreCount};
    return @e unless $count{TableItemCount} && $count{TableGenreCount};
    my ($cw, $ch) = (int($tw / $count{TableItemCount}), int($th / $count{TableGenreCount}));
    if (my $enter = $size{'Enter.png'}) {
        push @e, "$name: Enter.png is $enter->[0] wide, not five frames" if $enter->[0] % 5;
    }
    if (my $custom = $size{'CustomUser.png'}) {
        push @e, "$name: CustomUser.png is not ChairItemCount columns by UserGenreCount rows"
            if $custom->[0] % $count{ChairItemCount} || $custom->[1] % $count{UserGenreCount};
    }

    # Positions: read as the lobby reads them; a sign would be dropped, a missing number is 0.
    my $read = sub {
        my ($key, $n) = @_;
        my $value = $pos->{lc $key};
        if (!defined $value) { push @e, "$name: no $key"; return; }
        push @e, "$name: $key=$value has a sign, which the lobby drops" if $value =~ /-/;
        my @v = numbers($value);
        if (@v != $n) { push @e, "$name: $key=$value is not $n numbers"; return; }
        return @v;
    };
    my $inside = sub {
        my ($what, $box) = @_;
        my ($l, $t, $r, $b) = @$box;
        push @e, "$name: $what ($l,$t)-($r,$b) lies outside the $cw x $ch cell"
            if $l < 0 || $t < 0 || $r > $cw || $b > $ch || $l >= $r || $t >= $b;
    };
    my $box = sub { my ($x, $y, $size) = @_; return [$x, $y, $x + $size->[0], $y + $size->[1]]; };
    if (my @p = $read->('Point_Lock', 2)) { $inside->('Point_Lock with TABLE_LOCKER', $box->(@p, $mark{TABLE_LOCKER})); }
    if (my @p = $read->('Point_TableID', 2)) {
        $inside->('Point_TableID with TABLE_NUMBER_BK', $box->(@p, $mark{TABLE_NUMBER_BK})) if $on{ShowTableID};
    }
    if (my @p = $read->('Point_Enter', 2)) {
        my $enter = $size{'Enter.png'};
        $inside->('Point_Enter with a frame of Enter.png', $box->(@p, [$enter->[0] / 5, $enter->[1]])) if $enter;
    }
    my @seats;
    for my $i (1 .. $chairs) {
        my %s;
        if (my @p = $read->("Point_Chair$i", 2)) { $s{chair} = $box->(@p, [CHAIR, CHAIR]); $inside->("Point_Chair$i", $s{chair}); }
        if (my @p = $read->("Point_P$i", 2)) { $s{figure} = $box->(@p, [FIGURE_W, FIGURE_H]); $inside->("Point_P$i with its figure", $s{figure}); }
        if (my @r = $read->("Rect_Name$i", 4)) { $s{name} = \@r; $inside->("Rect_Name$i", $s{name}); }
        if (my @p = $read->("Point_Ready$i", 2)) { $s{ready} = $box->(@p, $mark{TABLE_READY}); $inside->("Point_Ready$i with TABLE_READY", $s{ready}); }
        $read->("DrawStyle$i", 1);
        if (my ($d) = $read->("Dir_P$i", 1)) { push @e, "$name: Dir_P$i=$d is no direction (0 to 3)" if $d > 3; }
        push @seats, \%s;
    }
    # A click goes to the first chair whose box holds it: boxes on one spot hide a chair.
    for my $i (0 .. $#seats) {
        for my $j ($i + 1 .. $#seats) {
            my ($a, $b) = ($seats[$i]{chair}, $seats[$j]{chair});
            push @e, "$name: the boxes of chairs " . ($i + 1) . " and " . ($j + 1) . " overlap"
                if $a && $b && ($on{ShowUser} || $on{ShowChair}) && overlap($a, $b);
        }
    }
    # The grid draws chair by chair (figure, ready mark, name): a later figure covers them.
    for my $i ($on{ShowUser} ? 0 .. $#seats : ()) {
        for my $j ($i + 1 .. $#seats) {
            my $figure = $seats[$j]{figure} or next;
            for my $what (['name', 'Rect_Name'], ['ready', 'Point_Ready']) {
                my $b = $seats[$i]{$what->[0]} or next;
                push @e, "$name: $what->[1]" . ($i + 1) . " lies under chair " . ($j + 1) . "'s figure"
                    if overlap($b, $figure);
            }
        }
    }
    return @e;
}

# The games of the scenario, by the folder name their client program gives.
sub scenario_games {
    my ($path) = @_;
    open(my $fh, '<:encoding(UTF-8)', $path) or die "$path: $!\n";
    return map { /^\s*process\s*=\s*"?([^.\s"]+)/ ? $1 : () } <$fh>;
}

sub check_all {
    my ($dir, $scenario_file, %folders) = @_;
    my @e = map { "the scenario's game $_ has no table folder" } grep { !exists $folders{$_} } scenario_games($scenario_file);
    push @e, check_folder("$dir/$_", $folders{$_}) for sort keys %folders;
    return @e;
}

# ------------------------------------------------------------------ faults

# Sets (or with undef removes) a key of a section of a folder's INI.
sub edit_ini {
    my ($dir, $section, $key, $value) = @_;
    my $path = "$dir/TableResource.INI";
    open(my $in, '<:raw', $path) or die "$path: $!\n";
    my ($current, $found, @out) = ('', 0);
    while (my $line = <$in>) {
        $current = lc $1 if $line =~ /^\s*\[([^\]]*)\]/;
        next if $current eq lc $section && $line =~ /^\s*\Q$key\E\s*=/i;
        push @out, $line;
        push @out, "$key=$value\r\n" if defined $value && $line =~ /^\s*\[\Q$section\E\]/i && ++$found;
    }
    close $in;
    die "no [$section] in $path\n" if defined $value && !$found;
    open(my $fh, '>:raw', $path) or die "$path: $!\n";
    print $fh @out;
}

sub position { my ($dir, $key) = @_; return numbers(read_ini("$dir/TableResource.INI")->{position}{lc $key}); }

sub write_file { my ($path, $bytes) = @_; open(my $fh, '>:raw', $path) or die "$path: $!\n"; print $fh $bytes; }

# A PNG header only: the check reads no further.
sub png_header { my ($w, $h) = @_; return "\x89PNG\r\n\x1a\n" . pack('N', 13) . 'IHDR' . pack('NNCCCCC', $w, $h, 8, 6, 0, 0, 0) . "\0" x 4; }

sub check_faults {
    my ($dir, $scenario_file, %folders) = @_;
    # A folder whose figures are drawn and which has a third chair to hide things under.
    my ($good) = grep {
        my $ini = read_ini("$dir/$_/TableResource.INI");
        $folders{$_} >= 3 && $ini && ($ini->{attribute}{showuser} // 1) eq '1' && ($ini->{attribute}{showenter} // 0) ne '1'
    } sort keys %folders or return ('no folder of three or more chairs with figures to break');
    my $chairs = $folders{$good};
    my @faults = (
        ['no chair picture', sub { unlink "$_[0]/Chair.png" }, qr/Chair\.png: missing/],
        ['enter picture switched on but absent', sub { edit_ini($_[0], 'Attribute', 'ShowEnter', 1) }, qr/Enter\.png: missing/],
        ['a switch of 2', sub { edit_ini($_[0], 'Attribute', 'ShowUser', 2) }, qr/ShowUser=2 is neither 0 nor 1/],
        ['three table frames', sub { edit_ini($_[0], 'Attribute', 'TableItemCount', 3) }, qr/TableItemCount=3/],
        ['another chair count', sub { edit_ini($_[0], 'Attribute', 'ChairItemCount', $chairs - 1) }, qr/ChairItemCount=\d+ in a folder for $chairs/],
        ['a face key missing', sub { edit_ini($_[0], 'Position', 'Point_P3', undef) }, qr/no Point_P3\b/],
        ['a short point', sub { edit_ini($_[0], 'Position', 'Point_Ready2', '10') }, qr/Point_Ready2=10 is not 2 numbers/],
        ['a chair beyond the cell', sub {
            my ($w) = picture_size("$_[0]/Table.png");
            my $cell = int($w / read_ini("$_[0]/TableResource.INI")->{attribute}{tableitemcount});
            edit_ini($_[0], 'Position', 'Point_Chair2', ($cell - CHAIR + 1) . ',0');
        }, qr/Point_Chair2 .* outside/],
        ['a signed value', sub { edit_ini($_[0], 'Position', 'Rect_Name1', '-4,0,40,14') }, qr/Rect_Name1=-4,0,40,14 has a sign/],
        ['two chairs on one spot', sub { edit_ini($_[0], 'Position', 'Point_Chair2', join ',', position($_[0], 'Point_Chair1')) },
         qr/chairs 1 and 2 overlap/],
        ['a name under a later figure', sub {
            my ($x, $y) = position($_[0], 'Point_P3');
            edit_ini($_[0], 'Position', 'Rect_Name1', join ',', $x, $y + 40, $x + 60, $y + 54);
        }, qr/Rect_Name1 lies under chair 3's figure/],
        ['a table picture that is no PNG', sub { write_file("$_[0]/Table.png", "GIF89a") }, qr/Table\.png: not a PNG/],
        ['a table picture a pixel too wide', sub {
            my ($w, $h) = picture_size("$_[0]/Table.png");
            write_file("$_[0]/Table.png", png_header($w + 1, $h));
        }, qr/Table\.png is \d+ wide, not TableItemCount/],
    );
    my $tmp = tempdir(CLEANUP => 1);
    my $n = 0;
    my $copy = sub {
        my $to = "$tmp/" . $n++ . "/" . ($_[0] // $good);
        system('mkdir', '-p', $to) == 0 or die "mkdir $to\n";
        copy($_, $to) or die "copy $_: $!\n" for glob("$dir/$good/*");
        return $to;
    };
    my @e = map { "$good as made: $_" } check_folder($copy->(), $chairs);
    for my $fault (@faults) {
        my ($what, $break, $expect) = @$fault;
        my $broken = $copy->();
        $break->($broken);
        my @found = check_folder($broken, $chairs);
        push @e, "$what: not refused for /$expect/ (" . (@found ? join('; ', @found) : 'no complaint') . ")"
            unless grep { $_ =~ $expect } @found;
    }
    # The shared anti-cheat folder without its waiting picture.
    my $avert = $copy->('AvertCheatMode');
    unlink "$avert/WaitDistribute.bmp";
    push @e, 'an anti-cheat folder without WaitDistribute.bmp: not refused'
        unless grep { /WaitDistribute\.bmp: missing/ } check_folder($avert, $chairs);
    # A game added to the scenario without its folder.
    my $games = "$tmp/scenario.ini";
    copy($scenario_file, $games) or die "copy $scenario_file: $!\n";
    open(my $fh, '>>', $games) or die "$games: $!\n";
    print $fh "\n[game]\nkind-id = 999\nprocess = Nowhere.exe\n";
    close $fh;
    push @e, 'a scenario game without a folder: not refused'
        unless grep { /game Nowhere has no table folder/ } check_all($dir, $games, %folders);
    print "checked ", scalar(@faults) + 2, " broken copies of $good\n";
    return @e;
}

my @errors = $faults ? check_faults($work, $scenario, %chairs) : check_all($work, $scenario, %chairs);
if (@errors) {
    print STDERR "$_\n" for @errors;
    exit 1;
}
print "table folders: ", join(', ', map { "$_ ($chairs{$_} chair" . ($chairs{$_} == 1 ? ')' : 's)') } sort keys %chairs), "\n"
    unless $faults;
