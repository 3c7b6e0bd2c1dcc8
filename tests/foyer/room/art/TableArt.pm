# Reading the room's art as the lobby reads it: TableResource.INI values (digit runs, other
# characters skipped), the sizes of PNG and BMP files, the resource fragments of art sets.
package TableArt;
use strict;
use warnings;
use Exporter 'import';
our @EXPORT_OK = qw(read_ini numbers picture_size fragment_files);

# { lc section => { lc key => value } }: the profile functions match names in any case.
sub read_ini {
    my ($path) = @_;
    open(my $fh, '<:raw', $path) or return undef;
    my (%ini, $section);
    while (my $line = <$fh>) {
        $line =~ s/\r?\n\z//;
        next if $line =~ /^\s*(;|$)/;
        if ($line =~ /^\s*\[([^\]]*)\]/) { $section = lc $1; $ini{$section} //= {}; next; }
        next unless defined $section && $line =~ /^\s*([^=]+?)\s*=(.*)$/;
        $ini{$section}{lc $1} = $2;
    }
    return \%ini;
}

# The numbers of a value the way the lobby reads points, rectangles and colours.
sub numbers {
    my ($value) = @_;
    return () unless defined $value;
    return map { $_ + 0 } substr($value, 0, 63) =~ /(\d+)/g;
}

# (width, height) of a PNG (signature and header chunk) or a BMP (file and info header);
# (undef, why not) when the file is missing or neither.
sub picture_size {
    my ($path) = @_;
    open(my $fh, '<:raw', $path) or return (undef, 'missing');
    read($fh, my $head, 32);
    if ($path =~ /\.png$/i) {
        return (undef, 'not a PNG') unless length $head >= 24 && substr($head, 0, 8) eq "\x89PNG\r\n\x1a\n"
            && substr($head, 12, 4) eq 'IHDR';
        return unpack('NN', substr($head, 16, 8));
    }
    return (undef, 'not a bitmap') unless length $head >= 30 && substr($head, 0, 2) eq 'BM';
    my ($w, $h, $planes, $bits) = unpack('l<l<vv', substr($head, 18, 12));
    return (undef, "a bitmap of $bits bits") unless $bits == 24 || $bits == 32;
    return ($w, abs $h);
}

# { resource => [type, file] } of an art set's resource fragment ("<set>.art.rc").
sub fragment_files {
    my ($path) = @_;
    open(my $fh, '<:encoding(UTF-8)', $path) or die "$path: $!\n";
    my %files;
    while (my $line = <$fh>) {
        $files{$1} = [$2, $3] if $line =~ /^(\S+)\s+(\S+)\s+"([^"]+)"/;
    }
    return \%files;
}

1;
