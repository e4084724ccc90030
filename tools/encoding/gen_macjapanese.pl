#!/usr/bin/perl
# Writes the Mac Japanese tables of the text converter as C++ source: every
# byte and byte pair that Encode's "MacJapanese" decodes, with its characters,
# and every character or character sequence that it encodes, with its bytes.
#
# Usage: gen_macjapanese.pl <output file>
use strict;
use warnings;
use Encode ();

my $encoding = 'MacJapanese';
my $output = shift @ARGV or die "usage: $0 <output file>\n";

sub decoded {
    my ($bytes) = @_;
    my $copy = $bytes;
    my $text = eval { Encode::decode($encoding, $copy, Encode::FB_CROAK) };
    return defined $text && length $text ? $text : undef;
}

sub encoded {
    my ($text) = @_;
    my $bytes = eval { Encode::encode($encoding, $text, Encode::FB_CROAK) };
    return defined $bytes && length $bytes ? $bytes : undef;
}

# The UTF-8 of every entry's characters, one after the other, and a C string
# literal of the bytes of text, every byte escaped.
my $text_bytes = '';
sub literal {
    my ($bytes) = @_;
    return '"' . join('', map { sprintf '\\x%02X', ord } split //, $bytes) . '"';
}

# An entry of a table: its code and where its characters stand in the text.
sub entry {
    my ($code, $text) = @_;
    my $bytes = Encode::encode('UTF-8', $text);
    my $offset = length $text_bytes;
    $text_bytes .= $bytes;
    return sprintf "    {0x%04X, %d, %d},\n", $code, length $bytes, $offset;
}

my (%single, %pair, @leads);
for my $byte (0x00 .. 0xFF) {
    my $text = decoded(chr $byte);
    if (defined $text) {
        $single{$byte} = $text;
        next;
    }
    my $copy = chr $byte;
    my $rest = eval { Encode::decode($encoding, $copy, Encode::FB_QUIET); $copy };
    # Held back as the first byte of a pair.
    push @leads, $byte if $byte >= 0x81 && defined $rest && length $rest;
}
for my $lead (@leads) {
    for my $trail (0x40 .. 0x7E, 0x80 .. 0xFC) {
        my $text = decoded(chr($lead) . chr($trail));
        $pair{($lead << 8) | $trail} = $text if defined $text;
    }
}

# Characters to encode: every character of the Basic Multilingual Plane that
# Encode encodes, and every sequence that a code decodes to.
my %encode;
for my $cp (0x00 .. 0xFFFF) {
    next if $cp >= 0xD800 && $cp <= 0xDFFF;
    my $bytes = encoded(chr $cp);
    $encode{chr $cp} = $bytes if defined $bytes;
}
# Encode takes the sequences only one character at a time, and fails on the
# marks that end them: each sequence is encoded as the code it came from, so
# that every decoded text encodes back to its own bytes.
for my $code (sort { $a <=> $b } keys %single, keys %pair) {
    my $text = $code < 0x100 ? $single{$code} : $pair{$code};
    next if length $text < 2 || exists $encode{$text};
    $encode{$text} = encoded($text) // ($code < 0x100 ? chr $code : chr($code >> 8) . chr($code & 0xFF));
}
my $longest = 0;
for my $text (keys %encode) {
    $longest = length $text if length $text > $longest;
}

open my $out, '>', "$output.tmp" or die "$output.tmp: $!\n";
print $out "// Generated at build time by gen_macjapanese.pl from Perl's Encode \"$encoding\".\n\n";
print $out "constexpr int kLongestSequence = $longest; // characters\n\n";
print $out "constexpr quint8 kLeadBytes[] = {";
print $out join(', ', map { sprintf '0x%02X', $_ } @leads), "};\n\n";
# Both tables are sorted (by code, and by characters, which sorts their UTF-8
# bytes alike) and hold no pointers: the program searches them where they stand.
my $decode = '';
$decode .= entry($_, $single{$_}) for sort { $a <=> $b } keys %single;
$decode .= entry($_, $pair{$_}) for sort { $a <=> $b } keys %pair;
my $encode = '';
for my $text (sort keys %encode) {
    my $bytes = $encode{$text};
    my $code = length $bytes == 1 ? ord $bytes : (ord(substr $bytes, 0, 1) << 8) | ord(substr $bytes, 1, 1);
    $encode .= entry($code, $text);
}
print $out "constexpr MacJapaneseCode kDecode[] = {\n$decode};\n\n";
print $out "constexpr MacJapaneseCode kEncode[] = {\n$encode};\n\n";
print $out "constexpr char kText[] =\n";
for (my $at = 0; $at < length $text_bytes; $at += 32) {
    print $out '    ', literal(substr $text_bytes, $at, 32), "\n";
}
print $out "    ;\n";
close $out or die "$output.tmp: $!\n";
rename "$output.tmp", $output or die "$output: $!\n";
