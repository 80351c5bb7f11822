#pragma once
#include <QList>
#include <QStringList>

// The files chosen in the download file list, in list order, and which of
// them is being read.
struct CommFileGroup {
    static constexpr int Capacity = 4096;

    int count = 0;
    int current = 0;
    QList<int> numbers;       // file number (directory position) of each
    QStringList names;        // list label of each
    QStringList descriptions; // note stored with each

    void clear()
    {
        count = 0;
        current = 0;
        numbers.clear();
        names.clear();
        descriptions.clear();
    }
    void add(int number, const QString& name, const QString& description)
    {
        numbers << number;
        names << name;
        descriptions << description;
        ++count;
    }
};
