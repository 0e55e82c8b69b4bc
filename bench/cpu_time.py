"""The processor time a running process has taken so far, from /proc."""
import os


def process_cpu_seconds(pid):
    """User and system time of process pid in seconds; OSError when it is gone."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
